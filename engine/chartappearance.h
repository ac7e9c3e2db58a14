#pragma once
// The designed look of the chart picture: its size, the panel with its gradient, border and
// shadow, the walls of the plot area, the legend at the bottom and the colour palette.

#include <QColor>
#include <QRectF>
#include <QSize>

class QChart;
class QPainter;

namespace corvanta {

class ChartAppearance
{
public:
    // The whole picture; the panel leaves room for its shadow at the right and bottom.
    static constexpr QSize kSize{450, 300};
    static constexpr int kShadow = 10;
    static QRectF panelRect();

    // The automatic colour of series or point number index.
    static QColor paletteColor(int index);

    // Fonts, margins and legend of a new chart. The chart draws no background of its own:
    // the panel and the walls are painted under it.
    static void apply(QChart &chart);

    static void paintPanel(QPainter &painter);
    // The back wall over the plot area; in the 3-D view also the left and bottom walls.
    static void paintWalls(QPainter &painter, const QRectF &plot, bool threeD);
    // Half-transparent shadow of the legend box.
    static void paintLegendShadow(QPainter &painter, const QRectF &legend);
};

}  // namespace corvanta
