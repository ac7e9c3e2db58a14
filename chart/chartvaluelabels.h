#pragma once
// The value labels of the points of line and radar charts: each placed round its point where it
// covers no line, marker or other label, a whole series at a time, so that a series is either
// labelled throughout or, where its labels cannot all find room, not at all.

#include "chart/chartscene.h"

#include <QList>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>

namespace corvanta {

struct PointLabel {
    int series = 0;
    QString text;       // the value cell's text
    QPointF anchor;     // the point
    QPointF preferred;  // the direction to try first (a unit vector)
};

struct ChartSeries;

// Where a series' point stands among the series' points of the same category that have values:
// the highest (ties going to the earlier series), the lowest, or between; decides where its
// label goes.
enum class PointRank { Highest, Lowest, Between };
PointRank RankOfPoint(const QList<ChartSeries> &series, int index, int point);

// The direction to try first for a label of a point of rank: up for the highest, down for the
// lowest, across for those between.
QPointF PreferredDirection(PointRank rank, const QPointF &up);

// A rect of size whose near side lies distance beyond p along the unit vector u.
QRectF RectBeyond(const QPointF &p, const QPointF &u, const QSizeF &size, qreal distance);

// Adds the labels of points to scene, in the first of sizes (pixels) at which every series is
// labelled, else in the size that labels the most series.
void AddValueLabels(ChartScene &scene, const QList<PointLabel> &points, const QList<qreal> &sizes);

}  // namespace corvanta
