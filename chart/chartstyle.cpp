#include "chart/chartstyle.h"

#include <QFontDatabase>

#include <algorithm>
#include <cmath>
#include <iterator>

namespace corvanta {

namespace {

// Navy, amber, teal, sand, brick, sky, violet, grey: grey levels 55, 153, 110, 200, 87, 175,
// 102, 163, so that neighbouring series differ by 40 or more and the first six by 20 or more.
const QColor kPalette[ChartStyle::kPaletteSize] = {
    QColor(0x1F, 0x3B, 0x63), QColor(0xE8, 0x83, 0x3A), QColor(0x2A, 0x8C, 0x82),
    QColor(0xF2, 0xC7, 0x5C), QColor(0x9C, 0x3B, 0x30), QColor(0x8D, 0xB6, 0xE0),
    QColor(0x6B, 0x5B, 0x95), QColor(0xA3, 0xA3, 0xA3),
};

const Qt::PenStyle kLines[] = {Qt::SolidLine, Qt::DashLine, Qt::DashDotLine, Qt::DotLine,
                               Qt::DashDotDotLine};

const MarkerShape kMarkers[] = {MarkerShape::Circle,   MarkerShape::Square,
                                MarkerShape::Triangle, MarkerShape::Diamond,
                                MarkerShape::InvertedTriangle, MarkerShape::Cross};

template <typename T, std::size_t N>
const T &cycled(const T (&values)[N], int index)
{
    const int n = int(N);
    return values[((index % n) + n) % n];
}

QString chartFamily()
{
    // A sans face with Chinese glyphs reads best at chart sizes; the default face otherwise.
    static const QString family = [] {
        const QString noto = QStringLiteral("Noto Sans CJK SC");
        return QFontDatabase::hasFamily(noto) ? noto : QString();
    }();
    return family;
}

}  // namespace

namespace ChartStyle {

QColor seriesColor(int index)
{
    const QColor base = cycled(kPalette, index);
    // A second round of the palette is lighter, so that it stays apart from the first.
    const int round = ((index % 1000 + 1000) % 1000) / kPaletteSize;
    return round % 2 == 0 ? base : base.lighter(135);
}

SeriesStyle series(int index, const QString &title)
{
    const int step = std::clamp(index, 0, 4);
    return SeriesStyle{title, seriesColor(index), cycled(kLines, index), cycled(kMarkers, index),
                       2.6 - 0.3 * step, 9.0 - step};
}

QColor text() { return QColor(0x26, 0x26, 0x26); }
QColor mutedText() { return QColor(0x59, 0x59, 0x59); }
QColor grid() { return QColor(0xE3, 0xE3, 0xE3); }
QColor axis() { return QColor(0x8C, 0x8C, 0x8C); }
QColor frame() { return QColor(0xD0, 0xD0, 0xD0); }
QColor labelColor(const QColor &seriesColor)
{
    QColor c = seriesColor;
    for (int i = 0; i < 8 && luma(c) > 105; ++i)
        c = c.darker(118);
    return c;
}

// The gauge's green is lighter than its red (grey 153 against 102), so they differ in print too.
QColor good() { return QColor(0x6D, 0xB5, 0x7E); }
QColor bad() { return QColor(0xC0, 0x41, 0x3A); }

QFont font(qreal pixels, bool bold)
{
    QFont f;
    const QString family = chartFamily();
    if (!family.isEmpty())
        f.setFamily(family);
    f.setPixelSize(int(std::lround(pixels)));
    f.setBold(bold);
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

QPainterPath markerPath(MarkerShape shape, const QPointF &c, qreal size)
{
    const qreal h = size / 2;
    QPainterPath path;
    switch (shape) {
    case MarkerShape::Circle:
        path.addEllipse(c, h, h);
        break;
    case MarkerShape::Square:
        path.addRect(QRectF(c.x() - h * 0.9, c.y() - h * 0.9, size * 0.9, size * 0.9));
        break;
    case MarkerShape::Triangle:
        path.addPolygon(QPolygonF({c + QPointF(0, -h * 1.15), c + QPointF(h * 1.05, h * 0.8),
                                   c + QPointF(-h * 1.05, h * 0.8)}));
        path.closeSubpath();
        break;
    case MarkerShape::InvertedTriangle:
        path.addPolygon(QPolygonF({c + QPointF(0, h * 1.15), c + QPointF(h * 1.05, -h * 0.8),
                                   c + QPointF(-h * 1.05, -h * 0.8)}));
        path.closeSubpath();
        break;
    case MarkerShape::Diamond:
        path.addPolygon(QPolygonF({c + QPointF(0, -h * 1.2), c + QPointF(h * 1.2, 0),
                                   c + QPointF(0, h * 1.2), c + QPointF(-h * 1.2, 0)}));
        path.closeSubpath();
        break;
    case MarkerShape::Cross: {
        const qreal w = h * 0.4;
        path.addRect(QRectF(c.x() - h, c.y() - w, size, 2 * w));
        path.addRect(QRectF(c.x() - w, c.y() - h, 2 * w, size));
        path.setFillRule(Qt::WindingFill);
        break;
    }
    }
    return path;
}

int luma(const QColor &color)
{
    return int(std::lround(0.299 * color.red() + 0.587 * color.green() + 0.114 * color.blue()));
}

}  // namespace ChartStyle

}  // namespace corvanta
