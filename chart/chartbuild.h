#pragma once
// Draws a report table as a chart: the table's series laid out by the settings' kind and
// orientation, with the title, the 3-D view and the gauge's ranges.

#include "chart/chartscene.h"

#include <QImage>

namespace corvanta {

class TableItem;
struct ChartSettings;

// The laid-out chart. An orientation other than 0 and 1, or a kind that names no chart, gives
// a chart with its title only. Missing points are left out (see LeaveOutMissingPoints); a chart
// with data cells but no figure left shows its title over the no-figure mark, a gauge without a
// needle and the mark as its value. Throws ChartError when a cell it needs is missing or a value is
// no number, and when there is no QGuiApplication to measure text with.
ChartScene LayOutChart(const TableItem &table, const ChartSettings &settings);

// The whole chart as a picture of ChartScene::kSize; throws as LayOutChart.
QImage BuildChart(const TableItem &table, const ChartSettings &settings);

}  // namespace corvanta
