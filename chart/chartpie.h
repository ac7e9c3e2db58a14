#pragma once
// Pie charts: a slice per point, clockwise from twelve o'clock, in the point's colour (the
// magnitude of a negative value); every slice is named beside the pie with its share of the
// whole ("56.60%", always two decimals), on a leader line, the labels of each side spread so
// that none covers another. The 3-D view tilts the pie and shows its rim.

#include "chart/chartscene.h"

#include <QRectF>

namespace corvanta {

struct ChartSeries;

// scene.series must hold a style per point.
void LayOutPie(ChartScene &scene, const ChartSeries &series, const QRectF &area, bool threeD);

}  // namespace corvanta
