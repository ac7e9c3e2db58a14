#pragma once
// The chart component's stand-in: a chart in a graphics scene of its own, laid out at the
// panel size and rendered into the chart picture over the painted panel and walls.

#include <QGraphicsScene>
#include <QImage>

#include <functional>

class QChart;
class QPainter;

namespace corvanta {

class ChartScene
{
public:
    using Painting = std::function<void(QPainter &)>;

    // Takes ownership of chart and gives it the designed look.
    explicit ChartScene(QChart *chart);
    ChartScene(const ChartScene &) = delete;
    ChartScene &operator=(const ChartScene &) = delete;

    QChart &chart() { return *mChart; }

    // Lays the chart out at the panel size; afterwards plotArea() and mapToPosition() answer.
    // Call it once every series and axis is in place.
    void layout();

    // The whole chart picture (ChartAppearance::kSize, 24-bit): the panel, then under (walls,
    // shadows), then the chart, then over (marks, a gauge), in chart coordinates.
    QImage render(const Painting &under, const Painting &over);

private:
    QGraphicsScene mScene;
    QChart *mChart;
};

}  // namespace corvanta
