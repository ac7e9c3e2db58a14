#pragma once
// Puts the series read from a report table into a chart as its kind draws them: fast lines and
// bars over a category axis, one pie, or radar lines round a polar chart. Every series takes
// the palette's colour in series order (the pie: in point order); marks are collected in marks.

#include <QList>

class QChart;
class QPainter;
class QPolarChart;

namespace corvanta {

class ChartMarks;
struct ChartSeries;

// Marks show the values.
void PlotLines(QChart &chart, const QList<ChartSeries> &series, ChartMarks &marks);
void PlotBars(QChart &chart, const QList<ChartSeries> &series, ChartMarks &marks);
// Slice labels show the percentages; the legend shows the points' labels.
void PlotPie(QChart &chart, const ChartSeries &series);
// The 3-D view of the pies of chart, once laid out: each slice's side, painted under the pie.
void PaintPieDepth(QPainter &painter, QChart &chart);
// Marks show the labels and the values; the angular axis names the labels too.
void PlotRadar(QPolarChart &chart, const QList<ChartSeries> &series, ChartMarks &marks);

}  // namespace corvanta
