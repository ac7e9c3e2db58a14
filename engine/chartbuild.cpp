/*
 * Turns a table into a chart picture. BuildChart reads the series, creates a polar chart for radar
 * and a plain one otherwise, and plot picks the plotting routine by kind, recording in Extras the
 * value marks, an optional gauge and whether walls are wanted. After the scene lays the chart out,
 * the plot area and legend rectangle are captured, and two painting callbacks draw walls, pie
 * depth and legend shadow under the chart, then the marks and gauge over it.
 */
#include "engine/chartbuild.h"

#include "engine/chartappearance.h"
#include "engine/chartdata.h"
#include "engine/charterror.h"
#include "engine/chartgauge.h"
#include "engine/chartmarks.h"
#include "engine/chartplot.h"
#include "engine/chartscene.h"
#include "engine/chartsettings.h"

#include <QApplication>
#include <QChart>
#include <QLegend>
#include <QPolarChart>

#include <optional>

namespace corvanta {

namespace {

// What is drawn besides the chart's own series.
struct Extras {
    ChartMarks marks;
    std::optional<ChartGauge> gauge;
    bool walls = false;
};

void plot(QChart &chart, const QList<ChartSeries> &series, const ChartSettings &s, Extras &extras)
{
    // A kind value that matches no case plots nothing, leaving a chart with its title only.
    switch (ChartKind(s.kind)) {
    case ChartKind::FastLine:
        extras.walls = true;
        PlotLines(chart, series, extras.marks);
        break;
    case ChartKind::Bar:
        extras.walls = true;
        PlotBars(chart, series, extras.marks);
        break;
    case ChartKind::Pie:
        if (!series.isEmpty())
            PlotPie(chart, series.first());
        break;
    case ChartKind::Radar:
        PlotRadar(static_cast<QPolarChart &>(chart), series, extras.marks);
        break;
    // The gauge adds no series to the chart: it shows the first point of the first series with the
    // settings' green and red ranges, and with no point nothing is drawn.
    case ChartKind::Gauge:
        if (!series.isEmpty() && !series.first().points.isEmpty()) {
            const ChartPoint &p = series.first().points.first();
            extras.gauge.emplace(p.value, p.label);
            extras.gauge->setGreenRange(s.greenBegin, s.greenEnd);
            extras.gauge->setRedRange(s.redBegin, s.redEnd);
        }
        break;
    }
}

}  // namespace

QImage BuildChart(const TableItem &table, const ChartSettings &settings)
{
    // Drawing needs a GUI application; under a core-only application this throws ChartError before
    // any chart is made.
    if (!qobject_cast<QApplication *>(QCoreApplication::instance()))
        throw ChartError(QStringLiteral("没有可用于绘制图表的图形界面"));
    const QList<ChartSeries> series = ReadChartSeries(table, settings);
    const bool radar = settings.hasKind(ChartKind::Radar);
    ChartScene scene(radar ? new QPolarChart : new QChart);
    QChart &chart = scene.chart();
    chart.setTitle(settings.title);
    Extras extras;
    plot(chart, series, settings, extras);
    // A chart without series hides its legend, and the legend rectangle below is then empty, so no
    // shadow is painted.
    chart.legend()->setVisible(!chart.series().isEmpty());
    // The plot area and legend geometry are only valid after layout, so they are read after this
    // call.
    scene.layout();
    const QRectF plotArea = chart.plotArea();
    const QRectF legend = chart.legend()->isVisible() ? chart.legend()->geometry() : QRectF();
    return scene.render(
        [&](QPainter &painter) {
            if (extras.walls)
                ChartAppearance::paintWalls(painter, plotArea, settings.threeD());
            if (settings.threeD())
                PaintPieDepth(painter, chart);
            ChartAppearance::paintLegendShadow(painter, legend);
        },
        [&](QPainter &painter) {
            extras.marks.paint(painter, chart);
            if (extras.gauge)
                extras.gauge->paint(painter, plotArea);
        });
}

}  // namespace corvanta
