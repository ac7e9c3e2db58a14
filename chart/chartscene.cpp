#include "chart/chartscene.h"

#include <QPainter>
#include <QPainterPathStroker>

#include <algorithm>

namespace corvanta {

namespace {

void paintLabel(QPainter &painter, const ChartLabel &label)
{
    if (label.halo)
        painter.fillRect(label.rect, QColor(255, 255, 255, 220));
    painter.setFont(label.font);
    painter.setPen(label.color);
    const QString text = label.lines.join(QLatin1Char('\n'));
    if (!label.vertical) {
        painter.drawText(label.rect, int(label.alignment), text);
        return;
    }
    painter.save();
    painter.translate(label.rect.bottomLeft());
    painter.rotate(-90);
    painter.drawText(QRectF(0, 0, label.rect.height(), label.rect.width()), int(label.alignment),
                     text);
    painter.restore();
}

}  // namespace

QPainterPath ChartShape::covered() const
{
    QPainterPath area;
    if (brush.style() != Qt::NoBrush)
        area = path;
    if (pen.style() != Qt::NoPen) {
        QPainterPathStroker stroker;
        stroker.setWidth(std::max<qreal>(pen.widthF(), 1));
        stroker.setCapStyle(pen.capStyle());
        stroker.setJoinStyle(pen.joinStyle());
        area = area.united(stroker.createStroke(path));
    }
    return area;
}

void ChartScene::add(const QPainterPath &path, const QPen &pen, const QBrush &brush,
                     ShapeRole role, int seriesIndex)
{
    shapes.append(ChartShape{path, pen, brush, role, seriesIndex});
}

QImage ChartScene::render() const
{
    // Drawn on the raster engine's own format, which it paints without converting every span.
    QImage image(kSize, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setPen(QPen(ChartStyle::frame(), 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(frame().adjusted(0.5, 0.5, -0.5, -0.5));
    for (const ChartShape &shape : shapes) {
        painter.setPen(shape.pen);
        painter.setBrush(shape.brush);
        painter.drawPath(shape.path);
    }
    for (const ChartLabel &label : labels)
        paintLabel(painter, label);
    painter.end();
    return image.convertToFormat(QImage::Format_RGB888);
}

}  // namespace corvanta
