#include "chartlisting.h"

#include "itemlisting.h"

#include "chart/chartdata.h"
#include "chart/charterror.h"
#include "chart/chartsettings.h"
#include "common/namevalue.h"

namespace corvanta {

namespace {

QString kindName(int kind)
{
    static const QStringList names{QStringLiteral("line"), QStringLiteral("bar"), QStringLiteral("pie"),
                                   QStringLiteral("radar"), QStringLiteral("gauge")};
    return names.value(kind, QStringLiteral("none"));
}

}  // namespace

QStringList ListChartData(const QStringList &itemProps, const TableItem *table)
{
    const QString head = QStringLiteral("chart\t") + EscapeListedText(NameValue(itemProps, QStringLiteral("ImagTag")));
    try {
        if (!table)
            throw ChartError(QStringLiteral("没有表格"));
        const ChartSettings settings = ReadChartSettings(itemProps);
        QList<ChartSeries> series = ReadChartSeries(*table, settings);
        LeaveOutMissingPoints(series, settings);
        const QString kind = head + QLatin1Char('\t') + kindName(settings.kind);
        QStringList lines;
        for (const ChartSeries &s : series) {
            QString line = kind + QLatin1Char('\t') + EscapeListedText(s.title);
            for (const ChartPoint &p : s.points)
                line += QLatin1Char('\t') + EscapeListedText(p.label) + QLatin1Char('\t') + EscapeListedText(p.text);
            lines << line;
        }
        return lines.isEmpty() ? QStringList{kind} : lines;
    } catch (const ChartError &e) {
        return {head + QStringLiteral("\terror\t") + EscapeListedText(e.reason())};
    }
}

}  // namespace corvanta
