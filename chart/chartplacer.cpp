#include "chart/chartplacer.h"

namespace corvanta {

LabelPlacer::LabelPlacer(const QRectF &bounds, qreal gap) : mBounds(bounds), mGap(gap) {}

void LabelPlacer::avoidScene(const ChartScene &scene)
{
    for (const ChartLabel &label : scene.labels)
        avoid(label.rect);
    for (int i = 0; i < scene.shapes.size(); ++i) {
        const ChartShape &shape = scene.shapes[i];
        if (shape.role == ShapeRole::Data || shape.role == ShapeRole::Axis
            || shape.role == ShapeRole::Legend)
            avoid(shape.covered(), i);
    }
}

void LabelPlacer::avoid(const QRectF &rect)
{
    mObstacles.append(Obstacle{rect, QPainterPath(), -1});
}

void LabelPlacer::avoid(const QPainterPath &area, int shape)
{
    if (!area.isEmpty())
        mObstacles.append(Obstacle{area.boundingRect(), area, shape});
}

bool LabelPlacer::isFree(const QRectF &rect, int ignored) const
{
    if (!mBounds.contains(rect))
        return false;
    const QRectF padded = rect.adjusted(-mGap, -mGap, mGap, mGap);
    for (const Obstacle &o : mObstacles) {
        if (!o.bounds.intersects(padded) || (ignored >= 0 && o.shape == ignored))
            continue;
        if (o.area.isEmpty() || o.area.intersects(padded))
            return false;
    }
    return true;
}

std::optional<QRectF> LabelPlacer::take(const QList<QRectF> &candidates, int ignored)
{
    for (const QRectF &rect : candidates) {
        if (isFree(rect, ignored)) {
            avoid(rect);
            return rect;
        }
    }
    return std::nullopt;
}

}  // namespace corvanta
