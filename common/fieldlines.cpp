#include "common/fieldlines.h"

namespace corvanta {

QStringList SplitFieldLines(const QString &field)
{
    QStringList lines;
    qsizetype start = 0;
    qsizetype i = 0;
    while (i < field.size()) {
        const QChar c = field[i];
        if (c != QLatin1Char('\r') && c != QLatin1Char('\n')) {
            ++i;
            continue;
        }
        lines << field.mid(start, i - start);
        ++i;
        if (c == QLatin1Char('\r') && i < field.size() && field[i] == QLatin1Char('\n'))
            ++i;
        start = i;
    }
    if (start < field.size())
        lines << field.mid(start);
    return lines;
}

}  // namespace corvanta
