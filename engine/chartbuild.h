#pragma once
// Draws a report table as a chart: the table's series laid out by the settings' kind and
// orientation, with the title, the 3-D view and the gauge's ranges.

#include <QImage>

namespace corvanta {

class TableItem;
struct ChartSettings;

// The whole chart as a picture of ChartAppearance::kSize. An orientation other than 0 and 1,
// or a kind that names no chart, gives a chart with its title only. Throws ChartError when a
// cell it needs is missing or a value is no number, and when there is no QApplication to draw
// with.
QImage BuildChart(const TableItem &table, const ChartSettings &settings);

}  // namespace corvanta
