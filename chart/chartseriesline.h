#pragma once
// A series drawn as a line through its points, in the series' line style and width, with its
// markers; markers shrink where points crowd and are left out where they would merge, except
// on a point that stands alone.

#include "chart/chartscene.h"

#include <QPolygonF>

namespace corvanta {

// Adds series index's line through points (closed round for a radar) and its markers; spacing
// is the least distance between neighbouring points across the chart.
void AddSeriesLine(ChartScene &scene, int index, const QPolygonF &points, bool closed,
                   qreal spacing);

}  // namespace corvanta
