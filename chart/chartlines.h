#pragma once
// Line charts: a line per series through its points, one category slot each, with the series'
// line style and markers; every point's value label shows its table cell's text beside the
// point where it covers no line, marker or other label.

#include "chart/chartscene.h"

#include <QList>
#include <QRectF>

namespace corvanta {

struct ChartSeries;

// scene.series must hold the series' styles already.
void LayOutLines(ChartScene &scene, const QList<ChartSeries> &series, const QRectF &area,
                 bool threeD);

}  // namespace corvanta
