#include "chart/chartdata.h"

#include "chart/charterror.h"
#include "chart/chartsettings.h"
#include "common/nofigure.h"
#include "common/numbertext.h"
#include "doc/tableitem.h"
#include "doc/textitem.h"

#include <algorithm>

namespace corvanta {

namespace {

// Reads cells of one table, counting the points so that an oversized table fails early.
class ChartTableReader
{
public:
    explicit ChartTableReader(const TableItem &table) : mTable(table) {}

    int rows() const { return mTable.rowCount(); }
    int columns() const { return mTable.columnCount(); }

    QString text(int r, int c) const
    {
        const TableCell *cell = mTable.cell(r, c);
        if (!cell)
            throw ChartError(QStringLiteral("图表表格缺少第 %1 行第 %2 列的单元格").arg(r).arg(c));
        const DocItem *first = cell->item(0);
        const TextItem *text = first ? first->asText() : nullptr;
        return text ? text->text() : QString();
    }

    // A point: the value of (r, c) first, then the label of (lr, lc).
    ChartPoint point(int r, int c, int lr, int lc)
    {
        if (++mPoints > kMaxChartPoints)
            throw ChartError(QStringLiteral("图表的数据点超过 %1 个").arg(kMaxChartPoints));
        ChartPoint p;
        const QString raw = text(r, c);
        p.missing = IsNoFigure(raw);
        if (!p.missing && !IsNumberText(StripThousands(raw), &p.value))
            throw ChartError(QStringLiteral("图表表格第 %1 行第 %2 列不是数字：“%3”").arg(r).arg(c).arg(raw));
        p.text = raw.trimmed();
        p.label = text(lr, lc);
        return p;
    }

    ChartSeries series(int r, int c)
    {
        if (++mSeries > kMaxChartSeries)
            throw ChartError(QStringLiteral("图表的序列超过 %1 个").arg(kMaxChartSeries));
        return ChartSeries{text(r, c), {}};
    }

private:
    const TableItem &mTable;
    int mPoints = 0;
    int mSeries = 0;
};

// Line, bar and radar: a series per data row or per data column.
QList<ChartSeries> readPerLine(ChartTableReader &t, int orientation)
{
    QList<ChartSeries> result;
    const bool byRow = orientation == 0;
    const int lines = byRow ? t.rows() : t.columns();
    const int across = byRow ? t.columns() : t.rows();
    for (int i = 1; i < lines; ++i) {
        ChartSeries s = byRow ? t.series(i, 0) : t.series(0, i);
        for (int j = 1; j < across; ++j)
            s.points << (byRow ? t.point(i, j, 0, j) : t.point(j, i, j, 0));
        result << s;
    }
    return result;
}

// Pie: the one series of row 1 (orientation 0) or of column 1 (orientation 1).
ChartSeries readPie(ChartTableReader &t, int orientation)
{
    const bool byRow = orientation == 0;
    ChartSeries s = byRow ? t.series(1, 0) : t.series(0, 1);
    const int across = byRow ? t.columns() : t.rows();
    for (int j = 1; j < across; ++j)
        s.points << (byRow ? t.point(1, j, 0, j) : t.point(j, 1, j, 0));
    return s;
}

// Whether category j is named by the no-figure mark or missing in every series that has it.
bool categoryMissing(const QList<ChartSeries> &series, int j)
{
    return std::all_of(series.begin(), series.end(), [j](const ChartSeries &s) {
        return j >= s.points.size() || s.points[j].missing || IsNoFigure(s.points[j].label);
    });
}

// Whether series is named by the no-figure mark or all its points are missing; a series without
// data cells is neither.
bool seriesMissing(const ChartSeries &s)
{
    if (s.points.isEmpty())
        return false;
    return IsNoFigure(s.title)
           || std::all_of(s.points.begin(), s.points.end(), [](const ChartPoint &p) { return p.missing; });
}

// Gauge: one point, the value of cell (1, 1).
ChartSeries readGauge(ChartTableReader &t, int orientation)
{
    const bool byRow = orientation == 0;
    ChartSeries s = byRow ? t.series(1, 0) : t.series(0, 1);
    s.points << (byRow ? t.point(1, 1, 0, 1) : t.point(1, 1, 1, 0));
    return s;
}

}  // namespace

QStringList ChartCategories(const QList<ChartSeries> &series)
{
    for (const ChartSeries &s : series) {
        if (s.points.isEmpty())
            continue;
        QStringList labels;
        for (const ChartPoint &p : s.points)
            labels << p.label;
        return labels;
    }
    return {};
}

int ChartPointCount(const QList<ChartSeries> &series)
{
    int count = 0;
    for (const ChartSeries &s : series)
        count += int(std::count_if(s.points.begin(), s.points.end(), [](const ChartPoint &p) { return !p.missing; }));
    return count;
}

QString StripThousands(const QString &text)
{
    QString result = text;
    result.remove(QLatin1Char(','));
    return result;
}

QList<ChartSeries> ReadChartSeries(const TableItem &table, const ChartSettings &settings)
{
    if (settings.orientation != 0 && settings.orientation != 1)
        return {};
    ChartTableReader reader(table);
    switch (ChartKind(settings.kind)) {
    case ChartKind::FastLine:
    case ChartKind::Bar:
    case ChartKind::Radar:
        return readPerLine(reader, settings.orientation);
    case ChartKind::Pie:
        return {readPie(reader, settings.orientation)};
    case ChartKind::Gauge:
        return {readGauge(reader, settings.orientation)};
    }
    return {};  // a kind that names no chart has no series
}

void LeaveOutMissingPoints(QList<ChartSeries> &series, const ChartSettings &settings)
{
    if (settings.hasKind(ChartKind::Gauge))
        return;
    if (settings.hasKind(ChartKind::Pie)) {
        for (ChartSeries &s : series)
            s.points.removeIf([](const ChartPoint &p) { return p.missing || IsNoFigure(p.label); });
        return;
    }
    series.removeIf(seriesMissing);
    qsizetype categories = 0;
    for (const ChartSeries &s : series)
        categories = std::max(categories, s.points.size());
    for (int j = int(categories) - 1; j >= 0; --j) {
        if (!categoryMissing(series, j))
            continue;
        for (ChartSeries &s : series) {
            if (j < s.points.size())
                s.points.removeAt(j);
        }
    }
}

}  // namespace corvanta
