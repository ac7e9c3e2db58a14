#include "engine/brackettext.h"

namespace corvanta {

QString BracketText(const QString &text)
{
    // Positions as 0-based indexes; a missing bracket is -1, so that without a "[" the text
    // is taken from its start up to the first "]".
    const qsizetype open = text.indexOf(QLatin1Char('['));
    const qsizetype close = text.indexOf(QLatin1Char(']'));
    const qsizetype count = close - open - 1;
    if (count <= 0)
        return QString();
    return text.mid(open + 1, count);
}

}  // namespace corvanta
