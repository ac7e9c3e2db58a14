#include "engine/tablesettings.h"

#include "common/fieldlines.h"

namespace corvanta {

void TableSettings::setText(const QString &text)
{
    mLines = SplitFieldLines(text);
}

QString TableSettings::value(const QString &name) const
{
    for (const QString &line : mLines) {
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (eq < 0)
            continue;
        if (line.left(eq).compare(name, Qt::CaseInsensitive) == 0)
            return line.mid(eq + 1);
    }
    return QString();
}

}  // namespace corvanta
