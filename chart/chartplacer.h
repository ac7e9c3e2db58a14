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

    // Whether rect lies inside the bounds clear of every obstacle but the shape ignored (a
    // label drawn on its own bar).
    bool isFree(const QRectF &rect, int ignored = -1) const;
    // The first free candidate, which then becomes an obstacle; none when every one is taken.
    std::optional<QRectF> take(const QList<QRectF> &candidates, int ignored = -1);

private:
    struct Obstacle {
        QRectF bounds;
        QPainterPath area;  // empty for a plain rectangle
        int shape = -1;
    };
    QRectF mBounds;
    qreal mGap;
    QList<Obstacle> mObstacles;
};

}  // namespace corvanta
