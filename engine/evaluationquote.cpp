#include "engine/evaluationquote.h"

#include "common/numbertext.h"

namespace corvanta {

QString EscapeQuotes(const QString &value)
{
    QString escaped = value;
    return escaped.replace(QLatin1Char('\''), QStringLiteral("''"));
}

QString QuoteUnlessNumber(const QString &value)
{
    if (IsNumberText(value))
        return value;
    return QLatin1Char('\'') + EscapeQuotes(value) + QLatin1Char('\'');
}

}  // namespace corvanta
