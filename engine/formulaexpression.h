#pragma once
// The expression and script statement of a kind-1 (formula) variable.

#include <QString>
#include <QStringList>
#include <functional>

namespace corvanta {

using TextFunction = std::function<QString(const QString &)>;

// The expression of the formula pieces, one a line of each list (formula lines give the count):
// a reference piece (type 9) has "[" + id + "]" replaced by "(" + the variable's value formatted
// with its decimal pattern + ")"; a POWER (7) or ABS (8) piece wraps the last operand; any other
// piece is appended as it stands. evaluate gives a variable's result, decimals its FFormat.
// Throws EvaluationError for a missing or non-integer type line, a missing display line, a
// referenced value that is not number text, or a POWER or ABS piece with nothing before it.
QString BuildFormulaExpression(const QStringList &formula, const QStringList &display,
                               const QStringList &types, const TextFunction &evaluate,
                               const TextFunction &decimals);

// "MM.Lines.text:=floattostr((" + expression + ")*" + multiplier in the general format + ")".
QString FormulaStatement(const QString &expression, double multiplier);

}  // namespace corvanta
