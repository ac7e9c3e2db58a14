#pragma once
// The look of the charts: a restrained palette whose neighbours differ in lightness (so that
// series stay apart when printed in grey), a line style and marker per series, the neutral
// colours of text, grid and frame, and the fonts.

#include <QColor>
#include <QFont>
#include <QPainterPath>
#include <QPointF>
#include <QString>

namespace corvanta {

enum class MarkerShape { Circle, Square, Triangle, Diamond, InvertedTriangle, Cross };

struct SeriesStyle {
    QString title;
    QColor color;
    Qt::PenStyle line = Qt::SolidLine;
    MarkerShape marker = MarkerShape::Circle;
    // Each series a little finer than the one before, so that where series coincide the
    // later ones lie inside the earlier ones and all stay in sight.
    qreal lineWidth = 2;
    qreal markerSize = 7;
};

namespace ChartStyle {

// Series number index's style: the palette's colour, and a line style, marker and sizes that
// make the first series distinct in shape as well as in colour.
SeriesStyle series(int index, const QString &title);
QColor seriesColor(int index);
// Colours in the palette before they repeat (lighter) and styles before they repeat.
inline constexpr int kPaletteSize = 8;

// Text, axes and grid.
QColor text();       // titles, labels of points
QColor mutedText();  // scale numbers, legend
QColor grid();
QColor axis();
QColor frame();

// Text in a series' colour, dark enough to read on white.
QColor labelColor(const QColor &seriesColor);

// The gauge's ranges.
QColor good();
QColor bad();

// The chart font at a size in pixels.
QFont font(qreal pixels, bool bold = false);

// A marker of size pixels across centred on center.
QPainterPath markerPath(MarkerShape shape, const QPointF &center, qreal size);

// Grey level as a printer renders a colour (ITU-R BT.601 luma, 0-255).
int luma(const QColor &color);

}  // namespace ChartStyle

}  // namespace corvanta
