#include "shell/listicons.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <array>
#include <cmath>

namespace corvanta {

namespace {

// The signs are drawn on a 32 × 32 grid; the painter scales them to the picture's size.
const std::array<QColor, ListIcons::kCount> kTiles{
    QColor(0x2e, 0x7d, 0xd1), QColor(0x2f, 0xa3, 0x6b), QColor(0x1f, 0x9a, 0xa8), QColor(0xe0, 0x8a, 0x1e),
    QColor(0x8e, 0x5c, 0xc7), QColor(0xd1, 0x4b, 0x4b), QColor(0x3f, 0x51, 0xb5),
};

void paintTile(QPainter &p, const QColor &base)
{
    QLinearGradient shade(0, 1, 0, 31);
    shade.setColorAt(0, base.lighter(125));
    shade.setColorAt(1, base.darker(110));
    p.setPen(QPen(base.darker(130), 1));
    p.setBrush(shade);
    p.drawRoundedRect(QRectF(1, 1, 30, 30), 7, 7);
}

void arrowHead(QPainter &p, QPointF tip, double angleDegrees, double length = 4.5)
{
    const double a = angleDegrees * M_PI / 180;
    QPainterPath head;
    head.moveTo(tip);
    head.lineTo(tip - QPointF(std::cos(a - 0.5) * length, std::sin(a - 0.5) * length));
    head.lineTo(tip - QPointF(std::cos(a + 0.5) * length, std::sin(a + 0.5) * length));
    head.closeSubpath();
    p.save();
    p.setBrush(Qt::white);
    p.setPen(Qt::NoPen);
    p.drawPath(head);
    p.restore();
}

void pie(QPainter &p)
{
    const QRectF r(7, 7, 18, 18);
    p.drawEllipse(r);
    p.setBrush(Qt::white);
    p.drawPie(r.adjusted(1.5, 1.5, -1.5, -1.5), 90 * 16, -125 * 16);
}

void shield(QPainter &p)
{
    QPainterPath s;
    s.moveTo(16, 6.5);
    s.cubicTo(19.5, 8.5, 22.5, 9, 25, 9);
    s.cubicTo(25, 17.5, 21.5, 23, 16, 25.5);
    s.cubicTo(10.5, 23, 7, 17.5, 7, 9);
    s.cubicTo(9.5, 9, 12.5, 8.5, 16, 6.5);
    p.drawPath(s);
    p.drawPolyline(QPolygonF{QPointF(11.5, 16), QPointF(14.8, 19.3), QPointF(20.5, 12.5)});
}

void turningArrows(QPainter &p)
{
    const QRectF r(8, 8, 16, 16);
    p.drawArc(r, 30 * 16, 140 * 16);
    p.drawArc(r, 210 * 16, 140 * 16);
    arrowHead(p, QPointF(8.6, 13.2), 110);
    arrowHead(p, QPointF(23.4, 18.8), -70);
}

void coin(QPainter &p)
{
    p.drawEllipse(QRectF(7, 7, 18, 18));
    // ¥: two arms meeting above the middle, a stem and two bars.
    p.drawPolyline(QPolygonF{QPointF(11.8, 10.5), QPointF(16, 16), QPointF(20.2, 10.5)});
    p.drawLine(QPointF(16, 16), QPointF(16, 22));
    p.drawLine(QPointF(12.5, 16.5), QPointF(19.5, 16.5));
    p.drawLine(QPointF(12.5, 19.5), QPointF(19.5, 19.5));
}

void risingBars(QPainter &p)
{
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 230));
    const double heights[] = {5, 8.5, 12};
    for (int i = 0; i < 3; ++i)
        p.drawRect(QRectF(8 + i * 5.5, 25 - heights[i], 4, heights[i]));
    p.restore();
    p.drawPolyline(QPolygonF{QPointF(8, 15), QPointF(14, 11), QPointF(17.5, 13), QPointF(24, 7.5)});
    arrowHead(p, QPointF(25, 6.7), -40);
}

void flows(QPainter &p)
{
    p.drawLine(QPointF(8, 12), QPointF(23, 12));
    arrowHead(p, QPointF(25, 12), 0);
    p.drawLine(QPointF(24, 20), QPointF(9, 20));
    arrowHead(p, QPointF(7, 20), 180);
}

void radar(QPainter &p)
{
    QPolygonF web, value;
    const double values[] = {0.9, 0.6, 0.8, 0.5, 0.95, 0.55};
    for (int i = 0; i < 6; ++i) {
        const double a = (-90 + i * 60) * M_PI / 180;
        const QPointF spoke(std::cos(a), std::sin(a));
        web << QPointF(16, 16) + spoke * 9.5;
        value << QPointF(16, 16) + spoke * 9.5 * values[i];
    }
    p.save();
    p.setPen(QPen(QColor(255, 255, 255, 150), 1));
    for (const QPointF &corner : web)
        p.drawLine(QPointF(16, 16), corner);
    p.restore();
    p.drawPolygon(web);
    p.save();
    p.setBrush(QColor(255, 255, 255, 200));
    p.setPen(Qt::NoPen);
    p.drawPolygon(value);
    p.restore();
}

}  // namespace

QPixmap ListIcons::picture(int sign, int size)
{
    sign = ((sign % kCount) + kCount) % kCount;
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(size / 32.0, size / 32.0);
    paintTile(p, kTiles[size_t(sign)]);
    p.setPen(QPen(Qt::white, 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    switch (sign) {
    case 0: pie(p); break;
    case 1: shield(p); break;
    case 2: turningArrows(p); break;
    case 3: coin(p); break;
    case 4: risingBars(p); break;
    case 5: flows(p); break;
    default: radar(p); break;
    }
    return pixmap;
}

}  // namespace corvanta
