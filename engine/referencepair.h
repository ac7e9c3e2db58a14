#pragma once
// The two references of a mode-3 parameter piece (a where piece of a workbook variable or a
// rule condition piece): both are named by the module's own text and each is substituted once,
// so a pasted value that holds a bracket ("甲公司[2009]", "A[Cs1]B") is never taken for a
// reference, nor its quotes for the piece's own.

#include <QString>

namespace corvanta {

// The second reference of text: BracketText of the text with every "[" + first + "]" taken out.
QString SecondReference(const QString &text, const QString &first);

// The text with every "[" + first + "]" replaced by firstValue and, in the text between them,
// every "[" + second + "]" by secondValue. Values are pasted as they are.
QString ReplaceReferencePair(const QString &text, const QString &first, const QString &firstValue,
                             const QString &second, const QString &secondValue);

}  // namespace corvanta
