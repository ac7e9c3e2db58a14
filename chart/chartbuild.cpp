#include "chart/chartbuild.h"

#include "chart/chartbars.h"
#include "chart/chartdata.h"
#include "chart/charterror.h"
#include "chart/chartframe.h"
#include "chart/chartgauge.h"
#include "chart/chartlines.h"
#include "chart/chartpie.h"
#include "chart/chartradar.h"
#include "chart/chartsettings.h"
#include "chart/charttext.h"
#include "common/nofigure.h"

#include <QGuiApplication>

#include <algorithm>

namespace corvanta {

namespace {

void styleSeries(ChartScene &scene, const QList<ChartSeries> &series)
{
    for (int i = 0; i < series.size(); ++i)
        scene.series << ChartStyle::series(i, series[i].title);
}

// A pie colours its points, one style each.
void stylePoints(ChartScene &scene, const ChartSeries &series)
{
    for (int j = 0; j < series.points.size(); ++j)
        scene.series << ChartStyle::series(j, series.points[j].label);
}

// A chart with data cells but no figure to draw: the no-figure mark in the middle of its area,
// as the report's tables show it.
void layOutNoFigure(ChartScene &scene, const QRectF &area)
{
    ChartLabel mark = ChartText::label(kNoFigure, LabelRole::Value, ChartStyle::font(20, true),
                                       ChartStyle::mutedText());
    mark.rect.moveCenter(area.center());
    scene.labels << mark;
}

void layOutGauge(ChartScene &scene, const QList<ChartSeries> &series, const ChartSettings &s,
                 const QRectF &area)
{
    if (series.isEmpty() || series.first().points.isEmpty())
        return;
    const ChartPoint &p = series.first().points.first();
    ChartGauge gauge(p.missing ? std::nullopt : std::optional<double>(p.value), p.text, p.label);
    gauge.setGreenRange(s.greenBegin, s.greenEnd);
    gauge.setRedRange(s.redBegin, s.redEnd);
    gauge.layOut(scene, area);
}

}  // namespace

ChartScene LayOutChart(const TableItem &table, const ChartSettings &settings)
{
    if (!qGuiApp)
        throw ChartError(QStringLiteral("没有可用于绘制图表的图形界面"));
    QList<ChartSeries> series = ReadChartSeries(table, settings);
    const bool hasCells = std::any_of(series.begin(), series.end(), [](const ChartSeries &s) { return !s.points.isEmpty(); });
    LeaveOutMissingPoints(series, settings);
    const bool threeD = settings.threeD();
    ChartScene scene;
    if (hasCells && ChartPointCount(series) == 0 && !settings.hasKind(ChartKind::Gauge)) {
        layOutNoFigure(scene, LayOutFrame(scene, settings.title, LegendSample::None));
        return scene;
    }
    switch (ChartKind(settings.kind)) {
    case ChartKind::FastLine:
        styleSeries(scene, series);
        LayOutLines(scene, series, LayOutFrame(scene, settings.title, LegendSample::Line), threeD);
        break;
    case ChartKind::Bar:
        styleSeries(scene, series);
        LayOutBars(scene, series, LayOutFrame(scene, settings.title, LegendSample::Bar), threeD);
        break;
    case ChartKind::Pie:
        if (series.isEmpty()) {
            LayOutFrame(scene, settings.title, LegendSample::None);
            break;
        }
        stylePoints(scene, series.first());
        LayOutPie(scene, series.first(), LayOutFrame(scene, settings.title, LegendSample::None),
                  threeD);
        break;
    case ChartKind::Radar:
        styleSeries(scene, series);
        LayOutRadar(scene, series, LayOutFrame(scene, settings.title, LegendSample::Area));
        break;
    case ChartKind::Gauge:
        layOutGauge(scene, series, settings, LayOutFrame(scene, settings.title, LegendSample::None));
        break;
    default:
        LayOutFrame(scene, settings.title, LegendSample::None);
        break;
    }
    return scene;
}

QImage BuildChart(const TableItem &table, const ChartSettings &settings)
{
    return LayOutChart(table, settings).render();
}

}  // namespace corvanta
