/*
 * Splits the text on the first reference, so the second reference is found only in the module's
 * own text and is replaced only there, never inside a pasted value.
 */
#include "engine/referencepair.h"

#include "engine/brackettext.h"

#include <QStringList>

namespace corvanta {

namespace {

QString reference(const QString &id)
{
    return QLatin1Char('[') + id + QLatin1Char(']');
}

}  // namespace

QString SecondReference(const QString &text, const QString &first)
{
    return BracketText(text.split(reference(first)).join(QString()));
}

QString ReplaceReferencePair(const QString &text, const QString &first, const QString &firstValue,
                             const QString &second, const QString &secondValue)
{
    // The split keeps firstValue out of the second replacement: with first "Cs1" and firstValue
    // "A[Cs2]B", the pasted "[Cs2]" is left as it is and is not taken for the second reference.
    QStringList between = text.split(reference(first));
    for (QString &part : between)
        part.replace(reference(second), secondValue);
    return between.join(firstValue);
}

}  // namespace corvanta
