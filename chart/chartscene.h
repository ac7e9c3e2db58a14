#pragma once
// A laid-out chart: every shape and text label of the chart picture in picture coordinates,
// with the style of each series. Kept apart from painting, so that the layout can be measured.

#include "chart/chartstyle.h"

#include <QBrush>
#include <QFont>
#include <QImage>
#include <QList>
#include <QPainterPath>
#include <QPen>
#include <QRectF>
#include <QSize>
#include <QStringList>

namespace corvanta {

// What a shape stands for; labels must keep clear of Data shapes.
enum class ShapeRole {
    Grid,    // gridlines, the radar's web, the gauge's dial and ticks
    Axis,    // the zero line and the category axis
    Area,    // translucent fills under series lines (labels may lie on them)
    Data,    // bars, lines, markers, slices, the gauge's ranges and needle
    Leader,  // lines from a label to its point
    Legend,  // the samples of the legend
};

struct ChartShape {
    QPainterPath path;
    QPen pen = QPen(Qt::NoPen);
    QBrush brush = QBrush(Qt::NoBrush);
    ShapeRole role = ShapeRole::Data;
    int series = -1;  // the series it draws, -1 for none

    // The part of the picture it covers: its fill and its stroke.
    QPainterPath covered() const;
};

enum class LabelRole {
    Title,
    Legend,    // a series title beside its legend sample
    Category,  // a point's label: under a bar, round a radar, beside a pie slice, under a gauge
    Axis,      // a scale's number
    Value,     // a point's value: the text of its table cell
    Percent,   // a pie slice's share
};

struct ChartLabel {
    QString text;       // as the table holds it
    QStringList lines;  // as drawn: text wrapped, and elided only where no room was left
    QRectF rect;        // the box the lines take, rotated ones included
    LabelRole role = LabelRole::Value;
    QFont font;
    QColor color;
    Qt::Alignment alignment = Qt::AlignCenter;
    bool vertical = false;  // turned a quarter anticlockwise, read from the bottom up
    bool halo = false;      // a white ground behind the text, where it lies on gridlines
    int series = -1;
};

struct ChartScene {
    static constexpr QSize kSize{450, 300};
    static QRectF frame() { return QRectF(QPointF(0, 0), QSizeF(kSize)); }

    QRectF plot;                // where the data is drawn: the axes' area, the radar's web,
                                // the pie or the dial
    QList<SeriesStyle> series;  // in series order
    QList<ChartShape> shapes;   // in painting order, under the labels
    QList<ChartLabel> labels;

    void add(const QPainterPath &path, const QPen &pen, const QBrush &brush, ShapeRole role,
             int series = -1);

    // The picture: white, with a hairline frame, the shapes and the labels (24-bit).
    QImage render() const;
};

}  // namespace corvanta
