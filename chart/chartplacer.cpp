#include "chart/chartplacer.h"

namespace corvanta {

LabelPlacer::LabelPlacer(const QRectF &bounds, qreal gap) : mBounds(bounds), mGap(gap) {}

void LabelPlacer::avoidScene(const ChartScene &scene)
{
    for (const ChartLabel &label : scene.labels)
        avoid(label.rect);
    for (const ChartShape &shape : scene.shapes) {
        if (shape.role == ShapeRole::Data || shape.role == ShapeRole::Axis
            || shape.role == ShapeRole::Legend)
            avoid(shape.covered());
    }
}

void LabelPlacer::avoid(const QRectF &rect)
{
    mObstacles.append(Obstacle{rect, QPainterPath()});
}

void LabelPlacer::avoid(const QPainterPath &area)
{
    if (!area.isEmpty())
        mObstacles.append(Obstacle{area.boundingRect(), area});
}

bool LabelPlacer::isFree(const QRectF &rect) const
{
    if (!mBounds.contains(rect))
        return false;
    const QRectF padded = rect.adjusted(-mGap, -mGap, mGap, mGap);
    for (const Obstacle &o : mObstacles) {
        if (!o.bounds.intersects(padded))
            continue;
        if (o.area.isEmpty() || o.area.intersects(padded))
            return false;
    }
    return true;
}

std::optional<QRectF> LabelPlacer::take(const QList<QRectF> &candidates)
{
    for (const QRectF &rect : candidates) {
        if (isFree(rect)) {
            avoid(rect);
            return rect;
        }
    }
    return std::nullopt;
}

}  // namespace corvanta
