#include "chart/chartradar.h"

#include "chart/chartdata.h"
#include "chart/chartplacer.h"
#include "chart/chartscale.h"
#include "chart/chartseriesline.h"
#include "chart/charttext.h"
#include "chart/chartvaluelabels.h"

#include <QtMath>

#include <algorithm>
#include <cmath>

namespace corvanta {

namespace {

constexpr qreal kCategorySize = 11;
constexpr qreal kCategoryWidth = 92;
constexpr qreal kCategoryGap = 8;  // between the web and its category labels
constexpr qreal kFillAlpha = 0.14;
constexpr int kMostLabels = 120;  // more points than this are too close for value labels

QPointF direction(double degrees)
{
    const double a = qDegreesToRadians(degrees);
    return QPointF(std::cos(a), -std::sin(a));
}

class RadarLayout
{
public:
    RadarLayout(const QList<ChartSeries> &series, const QRectF &area)
        : mSeries(series), mArea(area), mCategories(ChartCategories(series))
    {
        double low = 0;
        double high = 0;
        for (const ChartSeries &s : series) {
            for (const ChartPoint &p : s.points) {
                if (p.missing)
                    continue;
                low = std::min(low, p.value);
                high = std::max(high, p.value);
            }
        }
        mScale = ValueScale::around(low, high, 5);
        for (const QString &c : mCategories) {
            mCategoryLabels << ChartText::label(c, LabelRole::Category,
                                                ChartStyle::font(kCategorySize), ChartStyle::text(),
                                                kCategoryWidth, 2);
        }
    }

    bool isEmpty() const { return mCategories.isEmpty(); }

    // Lays the web, the series and the category labels out; the value labels in the largest
    // size at which they all find room (else those that do), then the scale's numbers where
    // they stay clear of the series.
    void layOut(ChartScene &scene)
    {
        fitRadius();
        addWeb(scene);
        for (int i = 0; i < mSeries.size(); ++i)
            addSeries(scene, i);
        scene.labels << categoryLabels();
        scene.plot = ring(mRadius).boundingRect();
        if (ChartPointCount(mSeries) <= kMostLabels)
            AddValueLabels(scene, pointLabels(), {10, 9});
        addScale(scene);
    }

private:
    double angle(int category) const { return 90 - 360.0 * category / mCategories.size(); }

    QPointF at(int category, double value) const
    {
        const qreal r = mRadius * std::clamp(mScale.fraction(value), 0.0, 1.0);
        return mCenter + direction(angle(category)) * r;
    }

    // The category's label just outside the web of radius r, on the side its spoke points to:
    // above or below a spoke that points up or down, beside one that points sideways (which
    // leaves the web more height).
    ChartLabel placedCategory(int category, qreal r) const
    {
        ChartLabel label = mCategoryLabels[category];
        const QPointF u = direction(angle(category));
        const QPointF tip = mCenter + u * r;
        if (std::abs(u.x()) < 0.5) {
            label.rect = RectBeyond(tip, u, label.rect.size(), kCategoryGap);
        } else {
            const qreal side = u.x() > 0 ? 1 : -1;
            label.rect.moveCenter(tip + QPointF(side * (kCategoryGap + label.rect.width() / 2),
                                                u.y() * label.rect.height() / 2));
        }
        label.alignment = (u.x() > 0.3 ? Qt::AlignLeft : u.x() < -0.3 ? Qt::AlignRight
                                                                        : Qt::AlignHCenter)
                          | Qt::AlignVCenter;
        return label;
    }

    // The category labels round the web: all of them, or every k-th where they would crowd.
    QList<ChartLabel> categoryLabels() const
    {
        const int n = int(mCategoryLabels.size());
        for (int every = 1;; ++every) {
            QList<ChartLabel> labels;
            for (int j = 0; j < n; j += every)
                labels << placedCategory(j, mRadius);
            bool apart = true;
            for (int a = 0; a < labels.size() && apart; ++a) {
                for (int b = a + 1; b < labels.size() && apart; ++b)
                    apart = !labels[a].rect.intersects(labels[b].rect);
            }
            if (apart || labels.size() <= 1)
                return labels;
        }
    }

    // The largest web whose category labels fit the area, centred as a whole (web and labels).
    void fitRadius()
    {
        auto extent = [&](qreal r) {
            QRectF box(-r * 0.01, -r * 0.01, r * 0.02, r * 0.02);
            const int n = int(mCategories.size());
            for (int j = 0; j < n; ++j) {
                const QPointF tip = direction(angle(j)) * r;
                box = box.united(QRectF(tip, QSizeF(0.01, 0.01)));
            }
            if (n < 3)
                box = box.united(QRectF(-r, -r, 2 * r, 2 * r));
            for (int j = 0; j < n; ++j)
                box = box.united(placedCategory(j, r).rect);
            return box;
        };
        mCenter = QPointF(0, 0);
        qreal low = 16;
        qreal high = std::max(low, std::min(mArea.width(), mArea.height()) / 2);
        for (int i = 0; i < 20; ++i) {
            const qreal mid = (low + high) / 2;
            const QRectF box = extent(mid);
            const bool fits = box.width() <= mArea.width() && box.height() <= mArea.height();
            (fits ? low : high) = mid;
        }
        mRadius = low;
        mCenter = mArea.center() - extent(low).center();
    }

    QPainterPath ring(qreal r) const
    {
        QPainterPath path;
        const int n = int(mCategories.size());
        if (n < 3) {
            path.addEllipse(mCenter, r, r);
            return path;
        }
        QPolygonF polygon;
        for (int j = 0; j < n; ++j)
            polygon << mCenter + direction(angle(j)) * r;
        polygon << polygon.first();
        path.addPolygon(polygon);
        return path;
    }

    void addWeb(ChartScene &scene) const
    {
        for (double tick : mScale.ticks()) {
            const qreal r = mRadius * mScale.fraction(tick);
            if (r > 0.5)
                scene.add(ring(r), QPen(ChartStyle::grid(), 1), Qt::NoBrush, ShapeRole::Grid);
        }
        QPainterPath spokes;
        for (int j = 0; j < mCategories.size(); ++j) {
            spokes.moveTo(mCenter);
            spokes.lineTo(mCenter + direction(angle(j)) * mRadius);
        }
        scene.add(spokes, QPen(ChartStyle::grid(), 1), Qt::NoBrush, ShapeRole::Grid);
    }

    // A series whose points all have values: a closed outline over a translucent fill. One with
    // missing points: its line broken at them, without a fill.
    void addSeries(ChartScene &scene, int index) const
    {
        // Neighbouring points lie at least this far apart on the web's outer ring.
        const qreal spacing = 2 * M_PI * mRadius / std::max<qsizetype>(3, mCategories.size());
        const QList<QPolygonF> runs = brokenRuns(index);
        if (!runs.isEmpty()) {
            for (const QPolygonF &run : runs)
                AddSeriesLine(scene, index, run, false, spacing);
            return;
        }
        QPolygonF polygon;
        for (int j = 0; j < mSeries[index].points.size(); ++j)
            polygon << at(j, mSeries[index].points[j].value);
        if (polygon.isEmpty())
            return;
        QPainterPath outline;
        outline.addPolygon(polygon);
        if (polygon.size() > 2)
            outline.closeSubpath();
        QColor fill = scene.series.value(index).color;
        fill.setAlphaF(kFillAlpha);
        scene.add(outline, Qt::NoPen, fill, ShapeRole::Area, index);
        AddSeriesLine(scene, index, polygon, true, spacing);
    }

    // The runs of neighbouring points with values round the web, starting after a missing
    // point, so that a run may pass the first spoke; none when no point is missing.
    QList<QPolygonF> brokenRuns(int index) const
    {
        const QList<ChartPoint> &points = mSeries[index].points;
        const int n = int(points.size());
        int gap = 0;
        while (gap < n && !points[gap].missing)
            ++gap;
        QList<QPolygonF> runs;
        if (gap == n)
            return runs;
        QPolygonF run;
        for (int k = 1; k <= n; ++k) {
            const int j = (gap + k) % n;
            if (!points[j].missing) {
                run << at(j, points[j].value);
            } else if (!run.isEmpty()) {
                runs << run;
                run.clear();
            }
        }
        return runs;
    }

    // The value labels: outwards for the largest value on a spoke, inwards for the smallest,
    // beside the spoke for those between.
    QList<PointLabel> pointLabels() const
    {
        QList<PointLabel> points;
        for (int j = 0; j < mCategories.size(); ++j) {
            const QPointF u = direction(angle(j));
            for (int i = 0; i < mSeries.size(); ++i) {
                if (j >= mSeries[i].points.size() || mSeries[i].points[j].missing)
                    continue;
                const ChartPoint &p = mSeries[i].points[j];
                points << PointLabel{i, p.text, at(j, p.value),
                                     PreferredDirection(RankOfPoint(mSeries, i, j), u)};
            }
        }
        return points;
    }

    // How far from the centre the ring of radius r crosses the direction of degrees: on a spoke
    // at r, between two spokes nearer, where the ring's edge runs.
    qreal onRing(qreal r, double degrees) const
    {
        const int n = int(mCategories.size());
        if (n < 3)
            return r;
        const double sector = 2 * M_PI / n;
        const double offset = std::fmod(qDegreesToRadians(90 - degrees) + 4 * M_PI, sector);
        return r * std::cos(sector / 2) / std::cos(offset - sector / 2);
    }

    // The scale's numbers along one direction, the first (from the gap after the first spoke,
    // clockwise) where all of them stay clear of the series and labels, else the one where most
    // do; those that would cover something are left out. The centre needs no number.
    void addScale(ChartScene &scene) const
    {
        const int n = std::max<int>(1, int(mCategories.size()));
        const double first = 90 - 180.0 / n;
        QList<ChartLabel> best;
        int wanted = 0;
        for (int k = 0; k < 24; ++k) {
            const double a = first - 15.0 * k;
            LabelPlacer placer(mArea);
            placer.avoidScene(scene);
            QList<ChartLabel> labels;
            wanted = 0;
            for (double tick : mScale.ticks()) {
                const qreal r = mRadius * mScale.fraction(tick);
                if (r < 1)
                    continue;
                ++wanted;
                ChartLabel label = ChartText::label(mScale.text(tick), LabelRole::Axis,
                                                    ChartStyle::font(9), ChartStyle::mutedText());
                label.halo = true;
                label.rect.moveCenter(mCenter + direction(a) * onRing(r, a));
                if (placer.take({label.rect}))
                    labels << label;
            }
            if (labels.size() > best.size())
                best = labels;
            if (best.size() == wanted)
                break;
        }
        scene.labels << best;
    }

    const QList<ChartSeries> &mSeries;
    QRectF mArea;
    QStringList mCategories;
    QList<ChartLabel> mCategoryLabels;
    ValueScale mScale;
    QPointF mCenter;
    qreal mRadius = 0;
};

}  // namespace

void LayOutRadar(ChartScene &scene, const QList<ChartSeries> &series, const QRectF &area)
{
    RadarLayout layout(series, area);
    if (!layout.isEmpty())
        layout.layOut(scene);
}

}  // namespace corvanta
