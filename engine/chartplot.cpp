#include "engine/chartplot.h"

#include "engine/chartappearance.h"
#include "engine/chartdata.h"
#include "engine/chartmarks.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QCategoryAxis>
#include <QLegendMarker>
#include <QLineSeries>
#include <QPieSeries>
#include <QPainter>
#include <QPieSlice>
#include <QPolarChart>
#include <QValueAxis>

#include <cmath>

namespace corvanta {

namespace {

constexpr qreal kBarWidth = 0.7;  // of a category, shared by the bars of its group
constexpr qreal kPieSize = 0.62;  // of the plot area's shorter side
constexpr int kPieDepth = 12;

QFont axisFont()
{
    QFont font;
    font.setPixelSize(11);
    return font;
}

// The point labels of the chart: those of the first series that has points (every series of a
// table shares them). A category axis keeps one entry per text, so repeated or empty labels are
// told apart by invisible zero-width spaces.
QStringList categories(const QList<ChartSeries> &series)
{
    QStringList result;
    for (const ChartSeries &s : series) {
        if (s.points.isEmpty())
            continue;
        for (const ChartPoint &p : s.points) {
            QString label = p.label;
            while (label.isEmpty() || result.contains(label))
                label += QChar(0x200B);
            result << label;
        }
        break;
    }
    return result;
}

bool hasPoints(const QList<ChartSeries> &series)
{
    for (const ChartSeries &s : series) {
        if (!s.points.isEmpty())
            return true;
    }
    return false;
}

// A value axis over every point, with room above and below for the marks.
QValueAxis *valueAxis(const QList<ChartSeries> &series, bool fromZero)
{
    double low = fromZero ? 0 : INFINITY;
    double high = fromZero ? 0 : -INFINITY;
    for (const ChartSeries &s : series) {
        for (const ChartPoint &p : s.points) {
            low = std::min(low, p.value);
            high = std::max(high, p.value);
        }
    }
    const double span = high > low ? high - low : std::max(std::abs(high), 1.0);
    auto *axis = new QValueAxis;
    axis->setRange(low < 0 || !fromZero ? low - span * 0.12 : 0, high + span * 0.12);
    axis->applyNiceNumbers();
    const double interval = (axis->max() - axis->min()) / std::max(1, axis->tickCount() - 1);
    axis->setLabelFormat(interval >= 1 ? QStringLiteral("%.0f") : QStringLiteral("%.2f"));
    axis->setLabelsFont(axisFont());
    return axis;
}

QBarCategoryAxis *categoryAxis(const QList<ChartSeries> &series)
{
    auto *axis = new QBarCategoryAxis;
    axis->append(categories(series));
    axis->setLabelsFont(axisFont());
    return axis;
}

void attachAxes(QChart &chart, QAbstractAxis *x, QAbstractAxis *y)
{
    chart.addAxis(x, Qt::AlignBottom);
    chart.addAxis(y, Qt::AlignLeft);
    for (QAbstractSeries *s : chart.series()) {
        s->attachAxis(x);
        s->attachAxis(y);
    }
}

QString percentText(double part, double whole)
{
    const double percent = whole > 0 ? part / whole * 100 : 0;
    return ChartMarks::valueText(std::round(percent * 100) / 100) + QStringLiteral(" %");
}

}  // namespace

void PlotLines(QChart &chart, const QList<ChartSeries> &series, ChartMarks &marks)
{
    for (int i = 0; i < series.size(); ++i) {
        auto *line = new QLineSeries;
        line->setName(series[i].title);
        line->setPen(QPen(ChartAppearance::paletteColor(i), 2));
        for (int j = 0; j < series[i].points.size(); ++j)
            line->append(j, series[i].points[j].value);
        chart.addSeries(line);
        for (int j = 0; j < series[i].points.size(); ++j) {
            const double v = series[i].points[j].value;
            marks.add(line, QPointF(j, v), ChartMarks::valueText(v));
        }
    }
    if (hasPoints(series))
        attachAxes(chart, categoryAxis(series), valueAxis(series, false));
}

void PlotBars(QChart &chart, const QList<ChartSeries> &series, ChartMarks &marks)
{
    if (series.isEmpty())
        return;
    auto *bars = new QBarSeries;
    bars->setBarWidth(kBarWidth);
    for (int i = 0; i < series.size(); ++i) {
        auto *set = new QBarSet(series[i].title);
        set->setColor(ChartAppearance::paletteColor(i));
        set->setBorderColor(ChartAppearance::paletteColor(i).darker(140));
        for (const ChartPoint &p : series[i].points)
            set->append(p.value);
        bars->append(set);
    }
    chart.addSeries(bars);
    if (!hasPoints(series))
        return;
    attachAxes(chart, categoryAxis(series), valueAxis(series, true));
    const double width = kBarWidth / series.size();
    for (int i = 0; i < series.size(); ++i) {
        for (int j = 0; j < series[i].points.size(); ++j) {
            const double v = series[i].points[j].value;
            const double x = j - kBarWidth / 2 + (i + 0.5) * width;
            marks.add(bars, QPointF(x, v), ChartMarks::valueText(v), v < 0);
        }
    }
}

void PlotPie(QChart &chart, const ChartSeries &series)
{
    auto *pie = new QPieSeries;
    pie->setName(series.title);
    pie->setPieSize(kPieSize);
    double whole = 0;
    for (const ChartPoint &p : series.points)
        whole += std::abs(p.value);
    for (int j = 0; j < series.points.size(); ++j) {
        const double part = std::abs(series.points[j].value);
        QPieSlice *slice = pie->append(percentText(part, whole), part);
        slice->setColor(ChartAppearance::paletteColor(j));
        slice->setBorderColor(Qt::black);
        slice->setLabelVisible(true);
        slice->setLabelFont(axisFont());
    }
    chart.addSeries(pie);
    // The slices show percentages; the legend names the points.
    const QList<QLegendMarker *> markers = chart.legend()->markers(pie);
    for (int j = 0; j < markers.size() && j < series.points.size(); ++j)
        markers[j]->setLabel(series.points[j].label);
}

void PaintPieDepth(QPainter &painter, QChart &chart)
{
    const QRectF plot = chart.plotArea();
    for (QAbstractSeries *s : chart.series()) {
        const auto *pie = qobject_cast<QPieSeries *>(s);
        if (!pie)
            continue;
        const qreal radius = std::min(plot.width(), plot.height()) * pie->pieSize() / 2;
        const QPointF center(plot.left() + plot.width() * pie->horizontalPosition(),
                             plot.top() + plot.height() * pie->verticalPosition());
        painter.setPen(Qt::NoPen);
        for (QPieSlice *slice : pie->slices()) {
            painter.setBrush(slice->color().darker(150));
            // Slices run clockwise from twelve o'clock; QPainter counts anticlockwise from three.
            const int start = qRound((90 - slice->startAngle() - slice->angleSpan()) * 16);
            const int span = qRound(slice->angleSpan() * 16);
            for (int d = kPieDepth; d > 0; --d) {
                const QRectF box(center.x() - radius, center.y() - radius + d, 2 * radius, 2 * radius);
                painter.drawPie(box, start, span);
            }
        }
    }
}

void PlotRadar(QPolarChart &chart, const QList<ChartSeries> &series, ChartMarks &marks)
{
    for (int i = 0; i < series.size(); ++i) {
        auto *line = new QLineSeries;
        line->setName(series[i].title);
        line->setPen(QPen(ChartAppearance::paletteColor(i), 2));
        const QList<ChartPoint> &points = series[i].points;
        for (int j = 0; j < points.size(); ++j)
            line->append(j, points[j].value);
        if (!points.isEmpty())
            line->append(points.size(), points[0].value);  // closes the polygon
        chart.addSeries(line);
        for (int j = 0; j < points.size(); ++j) {
            const QString text = points[j].label + QLatin1Char(' ') + ChartMarks::valueText(points[j].value);
            marks.add(line, QPointF(j, points[j].value), text);
        }
    }
    if (!hasPoints(series))
        return;
    const QStringList labels = categories(series);
    auto *angular = new QCategoryAxis;
    angular->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    angular->setStartValue(-1);
    for (int j = 0; j < labels.size(); ++j)
        angular->append(labels[j], j);
    angular->setRange(0, labels.size());
    angular->setLabelsFont(axisFont());
    QValueAxis *radial = valueAxis(series, true);
    chart.addAxis(angular, QPolarChart::PolarOrientationAngular);
    chart.addAxis(radial, QPolarChart::PolarOrientationRadial);
    for (QAbstractSeries *s : chart.series()) {
        s->attachAxis(angular);
        s->attachAxis(radial);
    }
}

}  // namespace corvanta
