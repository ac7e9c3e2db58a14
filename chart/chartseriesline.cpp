#include "chart/chartseriesline.h"

#include <algorithm>

namespace corvanta {

void AddSeriesLine(ChartScene &scene, int index, const QPolygonF &points, bool closed,
                   qreal spacing)
{
    const SeriesStyle style = scene.series.value(index);
    QPainterPath path;
    path.addPolygon(points);
    if (closed && points.size() > 2)
        path.closeSubpath();
    scene.add(path, QPen(style.color, style.lineWidth, style.line, Qt::FlatCap, Qt::RoundJoin),
              Qt::NoBrush, ShapeRole::Data, index);
    // A point that stands alone keeps its marker, for it has no line to show it.
    const qreal size = points.size() == 1 ? std::max(4.5, std::min(style.markerSize, spacing * 0.5))
                                          : std::min(style.markerSize, spacing * 0.5);
    if (size < 4.5)
        return;  // too small to tell apart: the line alone reads better
    for (const QPointF &p : points) {
        scene.add(ChartStyle::markerPath(style.marker, p, size), QPen(Qt::white, 1), style.color,
                  ShapeRole::Data, index);
    }
}

}  // namespace corvanta
