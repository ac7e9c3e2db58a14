#pragma once
// A report table read as chart data: row 0 and column 0 hold labels and series titles, the
// cells from row 1 and column 1 on hold the numbers. The text of a cell is that of its first
// item; a value is that text without its commas, read as number text, or the no-figure mark
// "—", which makes a missing point.

#include <QList>
#include <QString>
#include <QStringList>

namespace corvanta {

class TableItem;
struct ChartSettings;

struct ChartPoint {
    double value = 0;
    QString label;
    QString text;          // the value cell's text without surrounding blanks, as the table shows it
    bool missing = false;  // the cell holds the no-figure mark: no value, nothing to draw
};

struct ChartSeries {
    QString title;
    QList<ChartPoint> points;
};

// Charts larger than this are refused (ChartError) rather than drawn for minutes.
inline constexpr int kMaxChartSeries = 200;
inline constexpr int kMaxChartPoints = 2000;

// The point labels that a chart's categories show: those of the first series that has points
// (every series of a table shares them).
QStringList ChartCategories(const QList<ChartSeries> &series);

// The points of all series together that have a value (missing ones do not count).
int ChartPointCount(const QList<ChartSeries> &series);

// text with every "," removed; no other character is touched.
QString StripThousands(const QString &text);

// The series of table as the settings' kind and orientation lay them out: one series per
// data row (orientation 0) or data column (1) for line, bar and radar charts; one series of
// row 1 or column 1 for a pie; one series with the one point of cell (1, 1) for a gauge.
// Any other orientation or kind gives no series. Throws ChartError when a cell it needs is
// missing (outside the table or covered by a merged cell) or a value is no number.
// A cell holding the no-figure mark gives a missing point.
QList<ChartSeries> ReadChartSeries(const TableItem &table, const ChartSettings &settings);

// Leaves out what has no figure to draw, as the settings' kind shows it: for line, bar and radar
// charts the categories whose points are missing in every series and the series without a
// point that has a value (neither is drawn, labelled or named in the legend); for a pie its
// missing slices. A category, series or slice named by the no-figure mark (the name of a period
// that was not chosen) goes too, whatever its cells hold (a norm repeated in every period's
// column). A gauge keeps its point, missing or not. Series that had no data cells at all are
// kept as they are.
void LeaveOutMissingPoints(QList<ChartSeries> &series, const ChartSettings &settings);

}  // namespace corvanta
