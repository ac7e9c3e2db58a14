/*
 * Draws value marks: small labelled boxes joined by a grey line to their data points. add only
 * records series, point and text; paint maps each point to its position in the chart at paint
 * time. Each box is set beyond its point, above or below in ordinary charts and outward from the
 * plot centre in polar ones. It is then nudged off recently placed boxes and clamped into the
 * panel. valueText formats numbers for the marks and the gauge.
 */
#include "engine/chartmarks.h"

#include "common/numberformat.h"
#include "common/regional.h"
#include "engine/chartappearance.h"

#include <QAbstractSeries>
#include <QChart>
#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace corvanta {

namespace {

const QColor kMarkBack(255, 255, 225);
constexpr qreal kArrow = 8;
constexpr qreal kPadding = 2;

QFont markFont()
{
    QFont font;
    font.setPixelSize(11);
    return font;
}

QRectF keptInPanel(QRectF box)
{
    const QRectF panel = ChartAppearance::panelRect().adjusted(8, 8, -8, -8);
    // qMax keeps the upper bound at least the lower one. Example: a 500-pixel box in the 8 to 432
    // range gets max(8, -68) = 8 and sticks to the left edge.
    box.moveLeft(qBound(panel.left(), box.left(), qMax(panel.left(), panel.right() - box.width())));
    box.moveTop(qBound(panel.top(), box.top(), qMax(panel.top(), panel.bottom() - box.height())));
    return box;
}

// The box of a mark whose arrow starts at anchor and points along direction (a unit vector:
// up for most charts, away from the centre for a polar one), kept inside the panel.
QRectF markBox(const QFontMetricsF &metrics, const QString &text, const QPointF &anchor,
               const QPointF &direction)
{
    const QSizeF size(metrics.horizontalAdvance(text) + 2 * kPadding,
                      metrics.height() + 2 * kPadding);
    // The centre lies one arrow length plus half the box beyond the anchor; for an upward mark,
    // direction (0, -1), the box's bottom sits 8 pixels above the point.
    const QPointF reach(direction.x() * (kArrow + size.width() / 2),
                        direction.y() * (kArrow + size.height() / 2));
    QRectF box(QPointF(0, 0), size);
    box.moveCenter(anchor + reach);
    return keptInPanel(box);
}

// box moved up or down, away from the point, a few steps at most until it covers none of the
// marks placed last (its neighbours; a chart of thousands of points stays quick to draw).
QRectF clearOf(const QList<QRectF> &placed, QRectF box, const QPointF &direction)
{
    constexpr qsizetype kNeighbours = 64;
    // Only the last 64 placed boxes are checked.
    const auto first = placed.end() - std::min(placed.size(), kNeighbours);
    // Each move is the box height plus one pixel, in the direction the mark points; after four
    // moves the box stays put even if it still overlaps.
    const qreal step = (direction.y() > 0 ? 1 : -1) * (box.height() + 1);
    for (int tries = 0; tries < 4; ++tries) {
        const bool overlaps = std::any_of(first, placed.end(),
                                          [&box](const QRectF &other) { return other.intersects(box); });
        if (!overlaps)
            break;
        box = keptInPanel(box.translated(0, step));
    }
    return box;
}

QPointF unit(const QPointF &v)
{
    const qreal length = std::hypot(v.x(), v.y());
    // A vector shorter than half a pixel, such as a point at the centre of a polar chart, has no
    // usable direction, so the mark points up.
    return length > 0.5 ? v / length : QPointF(0, -1);
}

}  // namespace

void ChartMarks::add(QAbstractSeries *series, const QPointF &point, const QString &text,
                     bool below)
{
    mMarks.append(Mark{series, point, text, below});
}

void ChartMarks::paint(QPainter &painter, QChart &chart) const
{
    const QFont font = markFont();
    const QFontMetricsF metrics(font);
    painter.save();
    painter.setFont(font);
    const bool polar = chart.chartType() == QChart::ChartTypePolar;
    const QPointF center = chart.plotArea().center();
    QList<QRectF> placed;
    for (const Mark &mark : mMarks) {
        const QPointF anchor = chart.mapToPosition(mark.point, mark.series);
        const QPointF direction = polar ? unit(anchor - center)
                                        : QPointF(0, mark.below ? 1 : -1);
        const QRectF box = clearOf(placed, markBox(metrics, mark.text, anchor, direction), direction);
        placed << box;
        painter.setPen(QPen(Qt::gray, 1));
        // Clamping the anchor into the box gives the box point nearest it, where the connecting
        // line ends.
        const QPointF edge(qBound(box.left(), anchor.x(), box.right()),
                           qBound(box.top(), anchor.y(), box.bottom()));
        painter.drawLine(anchor, edge);
        painter.setPen(QPen(Qt::black, 1));
        painter.setBrush(kMarkBack);
        painter.drawRect(box);
        painter.drawText(box, Qt::AlignCenter, mark.text);
    }
    painter.restore();
}

QString ChartMarks::valueText(double value)
{
    QString text = FormatNumber(value, QStringLiteral(",0.000"));
    // Zeros are trimmed only when a decimal separator is present, so an integer such as 1,200
    // keeps its zeros; with a point as separator, 12.500 becomes 12.5 and 12.000 becomes 12.
    if (text.contains(kDecimalSeparator)) {
        while (text.endsWith(QLatin1Char('0')))
            text.chop(1);
        if (text.endsWith(kDecimalSeparator))
            text.chop(1);
    }
    return text;
}

}  // namespace corvanta
