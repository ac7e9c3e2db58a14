#include "chart/chartstockpicture.h"

#include <QGuiApplication>
#include <QPainter>

namespace corvanta {

QImage StockChartPicture()
{
    QImage image(174, 165, QImage::Format_RGB888);
    image.fill(Qt::white);
    if (!qGuiApp)
        return image;  // no fonts to draw with
    QPainter painter(&image);
    painter.setRenderHint(QPainter::TextAntialiasing);
    QFont font;
    font.setPixelSize(24);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(Qt::red);
    painter.drawText(image.rect(), Qt::AlignCenter, QStringLiteral("分析有误"));
    return image;
}

}  // namespace corvanta
