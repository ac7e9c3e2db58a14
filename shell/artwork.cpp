#include "shell/artwork.h"

#include "shell/listicons.h"

#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>

#include <array>

namespace corvanta {

namespace {

const QColor kDeepBlue(0x0f, 0x2c, 0x59);
const QColor kMidBlue(0x1e, 0x5a, 0x9c);
const QColor kGold(0xf2, 0xb6, 0x3a);

QFont uiFont(int pixelSize, bool bold)
{
    QFont font(QStringLiteral("Noto Sans CJK SC"));
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

void paintBackdrop(QPainter &p, const QRect &r)
{
    QLinearGradient sky(r.topLeft(), r.bottomRight());
    sky.setColorAt(0, kDeepBlue);
    sky.setColorAt(1, kMidBlue);
    p.fillRect(r, sky);
    QRadialGradient glow(QPointF(r.width() * 0.8, r.height() * 0.15), r.width() * 0.6);
    glow.setColorAt(0, QColor(255, 255, 255, 60));
    glow.setColorAt(1, QColor(255, 255, 255, 0));
    p.fillRect(r, glow);
}

// A small bar chart with a rising trend line: the picture's motif.
void paintChartMotif(QPainter &p, const QRectF &area)
{
    const std::array<double, 6> bars{0.35, 0.5, 0.42, 0.66, 0.74, 0.9};
    const double step = area.width() / bars.size();
    QPolygonF trend;
    for (size_t i = 0; i < bars.size(); ++i) {
        const double h = area.height() * bars[i];
        QRectF bar(area.left() + i * step + step * 0.2, area.bottom() - h, step * 0.6, h);
        p.fillRect(bar, QColor(255, 255, 255, 70 + int(i) * 20));
        trend << QPointF(bar.center().x(), bar.top() - 8);
    }
    p.setPen(QPen(kGold, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPolyline(trend);
    p.setBrush(kGold);
    for (const QPointF &point : trend)
        p.drawEllipse(point, 4, 4);
}

QPixmap titledPicture(const QSize &size, const QString &subtitle, const QString &footer)
{
    QPixmap pixmap(size);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const QRect r(QPoint(0, 0), size);
    paintBackdrop(p, r);
    paintChartMotif(p, QRectF(r.width() * 0.56, r.height() * 0.30, r.width() * 0.38, r.height() * 0.42));

    p.setPen(Qt::white);
    p.setFont(uiFont(46, true));
    p.drawText(QRect(36, 70, r.width(), 60), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Corvanta"));
    p.setFont(uiFont(20, false));
    p.drawText(QRect(38, 135, r.width() / 2, 90), Qt::AlignLeft | Qt::TextWordWrap, subtitle);
    p.fillRect(QRect(38, 128, 120, 3), kGold);
    p.setPen(QColor(255, 255, 255, 200));
    p.setFont(uiFont(13, false));
    p.drawText(QRect(38, r.height() - 60, r.width() - 76, 40), Qt::AlignLeft | Qt::AlignBottom, footer);
    return pixmap;
}

}  // namespace

QPixmap Artwork::splashPicture(const QSize &size)
{
    return titledPicture(size, QStringLiteral("企业财务报表智能诊断系统"),
                         QStringLiteral("正在启动，请稍候……"));
}

QPixmap Artwork::aboutPicture(const QSize &size)
{
    return titledPicture(size, QStringLiteral("企业财务报表智能诊断系统\n版本 1.0"),
                         QStringLiteral("单击此处关闭"));
}

QPixmap Artwork::bannerPicture(const QSize &size)
{
    QPixmap pixmap(size);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    paintBackdrop(p, QRect(QPoint(0, 0), size));
    paintChartMotif(p, QRectF(size.width() - 220, 10, 180, size.height() - 18));
    return pixmap;
}

int Artwork::listIconCount()
{
    return ListIcons::kCount;
}

QIcon Artwork::listIcon(int imageIndex)
{
    if (imageIndex < 0)
        return QIcon();
    QIcon icon(ListIcons::picture(imageIndex, 32));
    icon.addPixmap(ListIcons::picture(imageIndex, 64));
    return icon;
}

}  // namespace corvanta
