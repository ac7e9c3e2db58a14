#pragma once
// Radar charts: a spoke per category round a web of the value scale, the category labels just
// outside the web, which is as large as they allow; every series a closed outline in its line
// style with markers over a translucent fill, so that series of equal or close values stay
// visible; every point's value label shows its table cell's text where it covers no line,
// marker or label, and the scale's numbers run along the direction where they stay clear.

#include "chart/chartscene.h"

#include <QList>
#include <QRectF>

namespace corvanta {

struct ChartSeries;

// scene.series must hold the series' styles already.
void LayOutRadar(ChartScene &scene, const QList<ChartSeries> &series, const QRectF &area);

}  // namespace corvanta
