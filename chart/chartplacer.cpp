#include "chart/chartplacer.h"

#include <algorithm>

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
            avoid(shape, i);
    }
}

void LabelPlacer::avoid(const QRectF &rect)
{
    Obstacle o;
    o.reach = rect;
    mObstacles.append(o);
}

void LabelPlacer::avoid(const QPainterPath &area, int shape)
{
    if (area.isEmpty())
        return;
    Obstacle o;
    o.reach = area.boundingRect();
    o.shape = shape;
    o.plain = false;
    o.made = true;
    o.area = area;
    o.bounds = o.reach;
    mObstacles.append(o);
}

void LabelPlacer::avoid(const ChartShape &shape, int index)
{
    const bool filled = shape.brush.style() != Qt::NoBrush;
    const bool stroked = shape.pen.style() != Qt::NoPen;
    if (!filled && !stroked)
        return;
    // A stroke reaches past the path by half its width, corners and caps a little further.
    const qreal margin = stroked ? std::max<qreal>(shape.pen.widthF(), 1) * std::max<qreal>(shape.pen.miterLimit(), 2) : 0;
    Obstacle o;
    o.reach = shape.path.controlPointRect().adjusted(-margin, -margin, margin, margin);
    o.shape = index;
    o.plain = false;
    o.source = shape;
    mObstacles.append(o);
}

const QPainterPath &LabelPlacer::Obstacle::coveredArea() const
{
    if (!made) {
        area = source.covered();
        bounds = area.boundingRect();
        made = true;
    }
    return area;
}

bool LabelPlacer::isFree(const QRectF &rect, int ignored) const
{
    if (!mBounds.contains(rect))
        return false;
    const QRectF padded = rect.adjusted(-mGap, -mGap, mGap, mGap);
    for (const Obstacle &o : mObstacles) {
        if (!o.reach.intersects(padded) || (ignored >= 0 && o.shape == ignored))
            continue;
        if (o.plain)
            return false;
        const QPainterPath &area = o.coveredArea();
        if (!area.isEmpty() && o.bounds.intersects(padded) && area.intersects(padded))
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
