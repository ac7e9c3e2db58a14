#pragma once
// Finds room for labels: a place inside the bounds that covers no label placed before and no
// data, taken from a label's candidate places in order of preference.

#include "chart/chartscene.h"

#include <QList>
#include <QPainterPath>
#include <QRectF>

#include <optional>

namespace corvanta {

class LabelPlacer
{
public:
    // bounds: where labels may lie; gap: the room kept round every label.
    explicit LabelPlacer(const QRectF &bounds, qreal gap = 1.5);

    // The labels, data shapes, axis lines and legend samples of scene become obstacles; a
    // shape is known by its index in scene.shapes.
    void avoidScene(const ChartScene &scene);
    void avoid(const QRectF &rect);
    void avoid(const QPainterPath &area, int shape = -1);
    // The area shape covers (ChartShape::covered), worked out only once a label comes near it.
    void avoid(const ChartShape &shape, int index);

    // Whether rect lies inside the bounds clear of every obstacle but the shape ignored (a
    // label drawn on its own bar).
    bool isFree(const QRectF &rect, int ignored = -1) const;
    // The first free candidate, which then becomes an obstacle; none when every one is taken.
    std::optional<QRectF> take(const QList<QRectF> &candidates, int ignored = -1);

private:
    // A rectangle, an area, or a shape whose area and bounds are made when first needed; reach
    // holds the bounds at least, so that most shapes far from a label never need theirs.
    struct Obstacle {
        QRectF reach;
        int shape = -1;
        bool plain = true;  // a rectangle: reach is the obstacle
        ChartShape source;  // what covers the area, until it is made
        mutable bool made = false;
        mutable QPainterPath area;
        mutable QRectF bounds;

        const QPainterPath &coveredArea() const;
    };
    QRectF mBounds;
    qreal mGap;
    QList<Obstacle> mObstacles;
};

}  // namespace corvanta
