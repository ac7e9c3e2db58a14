#pragma once
// Bar charts: a bar per point, grouped by category with the series side by side, over a value
// scale from zero; every bar's value label shows its table cell's text above the bar (below a
// negative one), in the largest style in which all labels find room, or not at all.

#include "chart/chartscene.h"

#include <QList>
#include <QRectF>

namespace corvanta {

struct ChartSeries;

// scene.series must hold the series' styles already.
void LayOutBars(ChartScene &scene, const QList<ChartSeries> &series, const QRectF &area,
                bool threeD);

}  // namespace corvanta
