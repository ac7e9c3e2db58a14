#include "common/namevalue.h"

#include "common/fieldlines.h"

namespace corvanta {

QString NameValue(const QStringList &lines, const QString &name)
{
    for (const QString &line : lines) {
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        if (equals < 0)
            continue;
        if (QStringView(line).left(equals).compare(name, Qt::CaseInsensitive) == 0)
            return line.mid(equals + 1);
    }
    return QString();
}

QString NameValue(const QString &text, const QString &name)
{
    return NameValue(SplitFieldLines(text), name);
}

}  // namespace corvanta
