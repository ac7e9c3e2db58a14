/*
 * Sets up a chart and paints the frame around and under it. apply makes the chart draw no
 * background, so the panel from paintPanel and the walls from paintWalls show through beneath the
 * series. The panel is kSize less the shadow offset, filled with a diagonal white-to-grey gradient
 * and framed by a thick border drawn inside its edge. paintLegendShadow takes the legend rectangle
 * from the caller. paletteColor cycles through a fixed list of twelve colours.
 */
#include "engine/chartappearance.h"

#include <QBrush>
#include <QFont>
#include <QGraphicsLayout>
#include <QChart>
#include <QLegend>
#include <QLinearGradient>
#include <QLocale>
#include <QPainter>
#include <QPen>
#include <QPolygonF>

#include <iterator>

namespace corvanta {

namespace {

const QColor kPanelEnd(177, 177, 177);
const QColor kBackWallEnd(146, 167, 169);
const QColor kBottomWallBegin(253, 133, 47);
const QColor kBottomWallEnd(253, 254, 252);
const QColor kLeftWallBegin(124, 188, 13);
const QColor kLeftWallEnd(252, 209, 36);
const QColor kBorder(41, 122, 223);
// Border width in pixels; apply also builds the chart margins from it, so the series stay inside
// the frame.
constexpr int kBorderWidth = 7;
// How far the 3-D back wall is inset from the plot's left and bottom edges, leaving room for the
// side walls.
constexpr qreal kWallDepth = 12;
// Offset of the legend shadow to the right and down, in pixels.
constexpr qreal kLegendShadow = 3;

// The chart palette: strong, well separated colours on the grey panel.
const QColor kPalette[] = {
    QColor(41, 122, 223), QColor(253, 133, 47),  QColor(124, 188, 13),  QColor(252, 209, 36),
    QColor(226, 78, 33),  QColor(130, 155, 254), QColor(137, 56, 166),  QColor(0, 163, 163),
    QColor(191, 79, 143), QColor(108, 108, 108), QColor(31, 73, 125),   QColor(155, 187, 89),
};

QLinearGradient gradient(const QPointF &from, const QPointF &to, const QColor &begin,
                         const QColor &end)
{
    QLinearGradient g(from, to);
    g.setColorAt(0, begin);
    g.setColorAt(1, end);
    return g;
}

QFont pixelFont(int pixels, bool bold = false)
{
    QFont font;
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

}  // namespace

QRectF ChartAppearance::panelRect()
{
    // Example: 450 x 300 less the 10-pixel shadow gives a 440 x 290 panel at the origin, with a
    // 10-pixel strip at the right and bottom for the shadow.
    return QRectF(0, 0, kSize.width() - kShadow, kSize.height() - kShadow);
}

QColor ChartAppearance::paletteColor(int index)
{
    constexpr int count = int(std::size(kPalette));
    // The double modulo maps negative indexes into range as well: index -1 gives ((-1 % 12) + 12)
    // % 12 = 11, the last colour, and index 13 gives 1.
    return kPalette[((index % count) + count) % count];
}

void ChartAppearance::apply(QChart &chart)
{
    chart.setBackgroundVisible(false);
    chart.setPlotAreaBackgroundVisible(false);
    chart.setDropShadowEnabled(false);
    chart.setAnimationOptions(QChart::NoAnimation);
    chart.setMargins(QMargins(kBorderWidth + 2, kBorderWidth, kBorderWidth + 4, kBorderWidth));
    // Axis numbers grouped by threes with the regional separators.
    QLocale numbers = QLocale::c();
    // The C locale omits group separators by default; resetting its options turns grouping on, and
    // setLocalizeNumbers makes the axis labels use it.
    numbers.setNumberOptions(QLocale::DefaultNumberOptions);
    chart.setLocale(numbers);
    chart.setLocalizeNumbers(true);
    chart.setTitleFont(pixelFont(15, true));
    chart.setTitleBrush(Qt::black);
    QLegend *legend = chart.legend();
    legend->setAlignment(Qt::AlignBottom);
    legend->setFont(pixelFont(12));
    legend->setLabelColor(Qt::black);
    legend->setBackgroundVisible(true);
    // In object-bounding mode the 0 to 1 coordinates span the legend box, so the white-to-yellow
    // fade runs from top to bottom whatever the legend's size.
    QLinearGradient fill(0, 0, 0, 1);
    fill.setCoordinateMode(QGradient::ObjectBoundingMode);
    fill.setColorAt(0, Qt::white);
    fill.setColorAt(1, Qt::yellow);
    legend->setBrush(fill);
    legend->setPen(QPen(Qt::black, 1));
    legend->setContentsMargins(0, 0, 0, 0);
    // The layout pointer is checked before use; its margins set the small gap around the legend
    // entries.
    if (QGraphicsLayout *layout = legend->layout())
        layout->setContentsMargins(2, 2, 2, 2);
}

void ChartAppearance::paintPanel(QPainter &painter)
{
    const QRectF panel = panelRect();
    // Order matters: white ground, then the offset black shadow, then the panel on top, so only
    // the shadow's right and bottom strips stay visible.
    painter.fillRect(QRectF(QPointF(0, 0), QSizeF(kSize)), Qt::white);
    painter.fillRect(panel.translated(kShadow, kShadow), Qt::black);
    painter.fillRect(panel, gradient(panel.topLeft(), panel.bottomRight(), Qt::white, kPanelEnd));
    // A pen is centred on its path, so the rectangle is inset by half the width to keep the whole
    // 7-pixel border inside the panel.
    const qreal half = kBorderWidth / 2.0;
    painter.setPen(QPen(kBorder, kBorderWidth, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(panel.adjusted(half, half, -half, -half));
}

void ChartAppearance::paintWalls(QPainter &painter, const QRectF &plot, bool threeD)
{
    // In the 3-D view the back wall is cut by the depth at its left and bottom; a flat chart gets
    // only the back wall over the whole plot area.
    const qreal d = threeD ? kWallDepth : 0;
    const QRectF back = plot.adjusted(d, 0, 0, -d);
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(gradient(back.topLeft(), back.bottomLeft(), Qt::white, kBackWallEnd));
    painter.drawRect(back);
    if (!threeD)
        return;
    // Left wall: a quadrilateral from the plot's left edge to the back wall's left edge, its top
    // corner lowered by the depth.
    const QPolygonF left({QPointF(plot.left(), plot.top() + d), back.topLeft(), back.bottomLeft(),
                          plot.bottomLeft()});
    painter.setBrush(gradient(plot.topLeft(), plot.bottomLeft(), kLeftWallBegin, kLeftWallEnd));
    painter.drawPolygon(left);
    // Bottom wall: from the plot's bottom edge to the back wall's bottom edge, its right corner
    // moved in by the depth.
    const QPolygonF bottom({plot.bottomLeft(), back.bottomLeft(), back.bottomRight(),
                            QPointF(plot.right() - d, plot.bottom())});
    painter.setBrush(gradient(back.bottomLeft(), plot.bottomLeft(), kBottomWallBegin,
                              kBottomWallEnd));
    painter.drawPolygon(bottom);
}

void ChartAppearance::paintLegendShadow(QPainter &painter, const QRectF &legend)
{
    // An empty rectangle, which BuildChart passes when the legend is hidden, draws no shadow.
    if (legend.isEmpty())
        return;
    painter.fillRect(legend.translated(kLegendShadow, kLegendShadow), QColor(0, 0, 0, 128));
}

}  // namespace corvanta
