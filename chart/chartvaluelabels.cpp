#include "chart/chartvaluelabels.h"

#include "chart/chartdata.h"
#include "chart/chartplacer.h"
#include "chart/charttext.h"

#include <cmath>

namespace corvanta {

namespace {

constexpr qreal kGap = 4;  // between a point and its label

QPointF turned(const QPointF &u, double degrees)
{
    const double a = degrees * M_PI / 180;
    return QPointF(u.x() * std::cos(a) - u.y() * std::sin(a), u.x() * std::sin(a) + u.y() * std::cos(a));
}

// Places round p: the preferred direction, then turning from it by 30 degrees either way, each
// ring a little farther out.
QList<QRectF> candidates(const PointLabel &point, const QSizeF &size)
{
    QList<QRectF> list;
    for (qreal distance : {kGap, kGap + 5, kGap + 11, kGap + 18, kGap + 26}) {
        list << RectBeyond(point.anchor, point.preferred, size, distance);
        for (int k = 1; k <= 6; ++k) {
            list << RectBeyond(point.anchor, turned(point.preferred, 30 * k), size, distance);
            if (k < 6)
                list << RectBeyond(point.anchor, turned(point.preferred, -30 * k), size, distance);
        }
    }
    return list;
}

// The labels of points at size, each series whole or not at all; counts the series labelled.
QList<ChartLabel> place(const ChartScene &scene, const QList<PointLabel> &points, qreal size,
                        int *complete)
{
    LabelPlacer placer(ChartScene::frame().adjusted(2, 2, -2, -2));
    placer.avoidScene(scene);
    QList<ChartLabel> placed;
    *complete = 0;
    for (int series = 0; series < scene.series.size(); ++series) {
        LabelPlacer trial = placer;
        QList<ChartLabel> labels;
        bool whole = true;
        for (const PointLabel &point : points) {
            if (point.series != series)
                continue;
            ChartLabel label = ChartText::label(point.text, LabelRole::Value, ChartStyle::font(size),
                                                ChartStyle::labelColor(scene.series[series].color));
            label.halo = true;
            label.series = series;
            const auto rect = trial.take(candidates(point, label.rect.size()));
            if (!rect) {
                whole = false;
                break;
            }
            label.rect = *rect;
            labels << label;
        }
        if (!whole)
            continue;
        placer = trial;
        placed << labels;
        ++*complete;
    }
    return placed;
}

}  // namespace

PointRank RankOfPoint(const QList<ChartSeries> &series, int index, int point)
{
    const double v = series[index].points[point].value;
    int above = 0;
    int below = 0;
    for (int k = 0; k < series.size(); ++k) {
        if (k == index || point >= series[k].points.size() || series[k].points[point].missing)
            continue;
        const double w = series[k].points[point].value;
        above += w > v || (w == v && k < index) ? 1 : 0;
        below += w < v || (w == v && k > index) ? 1 : 0;
    }
    return above == 0 ? PointRank::Highest : below == 0 ? PointRank::Lowest : PointRank::Between;
}

QPointF PreferredDirection(PointRank rank, const QPointF &up)
{
    switch (rank) {
    case PointRank::Highest:
        return up;
    case PointRank::Lowest:
        return -up;
    case PointRank::Between:
        break;
    }
    return QPointF(-up.y(), up.x());
}

QRectF RectBeyond(const QPointF &p, const QPointF &u, const QSizeF &size, qreal distance)
{
    const qreal reach = std::abs(u.x()) * size.width() / 2 + std::abs(u.y()) * size.height() / 2;
    QRectF r(QPointF(0, 0), size);
    r.moveCenter(p + u * (distance + reach));
    return r;
}

void AddValueLabels(ChartScene &scene, const QList<PointLabel> &points, const QList<qreal> &sizes)
{
    QList<ChartLabel> best;
    int bestCount = -1;
    for (qreal size : sizes) {
        int complete = 0;
        QList<ChartLabel> labels = place(scene, points, size, &complete);
        if (complete > bestCount) {
            best = labels;
            bestCount = complete;
        }
        if (complete == scene.series.size())
            break;
    }
    scene.labels << best;
}

}  // namespace corvanta
