#include "engine/chartscene.h"

#include "engine/chartappearance.h"

#include <QChart>
#include <QGraphicsLayout>
#include <QPainter>

namespace corvanta {

ChartScene::ChartScene(QChart *chart) : mChart(chart)
{
    ChartAppearance::apply(*mChart);
    mScene.addItem(mChart);
    mScene.setSceneRect(ChartAppearance::panelRect());
}

void ChartScene::layout()
{
    mChart->setGeometry(ChartAppearance::panelRect());
    // Activating the chart's layout places title, legend, axes and plot area at once; no
    // events are processed, so no command can run in the middle of a chart step.
    if (QGraphicsLayout *l = mChart->layout())
        l->activate();
}

QImage ChartScene::render(const Painting &under, const Painting &over)
{
    QImage image(ChartAppearance::kSize, QImage::Format_RGB888);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    ChartAppearance::paintPanel(painter);
    if (under)
        under(painter);
    const QRectF panel = ChartAppearance::panelRect();
    mScene.render(&painter, panel, panel);
    if (over)
        over(painter);
    painter.end();
    return image;
}

}  // namespace corvanta
