#include "chart/chartlines.h"

#include "chart/chartaxes.h"
#include "chart/chartdata.h"
#include "chart/chartseriesline.h"
#include "chart/charttext.h"
#include "chart/chartvaluelabels.h"

#include <algorithm>
#include <cmath>

namespace corvanta {

namespace {

constexpr qreal kMarker = 9;      // the largest marker
constexpr qreal kRibbon = 5;      // the depth of a line in the 3-D view
constexpr int kMostLabels = 120;  // more points than this are too close for value labels
const QList<qreal> kLabelSizes = {11, 10};

QColor towardsWhite(const QColor &c, double share)
{
    auto mix = [share](int v) { return int(std::lround(v + (255 - v) * share)); };
    return QColor(mix(c.red()), mix(c.green()), mix(c.blue()));
}

class LineLayout
{
public:
    LineLayout(const QList<ChartSeries> &series, const QRectF &area, bool threeD)
        : mSeries(series), mArea(area), mThreeD(threeD), mCategories(ChartCategories(series))
    {
        for (const ChartSeries &s : series) {
            for (const ChartPoint &p : s.points) {
                if (p.missing)
                    continue;
                mLow = std::min(mLow, p.value);
                mHigh = std::max(mHigh, p.value);
            }
        }
    }

    bool hasPoints() const { return mLow <= mHigh; }
    // Lays the lines out, with value labels unless there are too many points for them.
    void layOut(ChartScene &scene) const
    {
        const bool labelled = ChartPointCount(mSeries) <= kMostLabels;
        const qreal room = labelled ? ChartText::size(ChartStyle::font(kLabelSizes.first()),
                                                      {QStringLiteral("0")}).height() + kMarker
                                    : kMarker;
        const CategoryAxes axes = fittedAxes(room);
        axes.addTo(scene);
        const QList<QList<QPolygonF>> lines = polylines(axes);
        if (mThreeD)
            addRibbons(scene, lines);
        for (int i = 0; i < lines.size(); ++i) {
            for (const QPolygonF &run : lines[i])
                AddSeriesLine(scene, i, run, false, axes.slot());
        }
        if (labelled)
            AddValueLabels(scene, pointLabels(axes), kLabelSizes);
    }

private:
    CategoryAxes fittedAxes(qreal room) const
    {
        // A scale from zero where the values are not far from it; labels then keep to the
        // values' side of the zero line.
        const bool fromZero = mLow >= 0 && mLow <= mHigh * 0.5;
        const bool toZero = mHigh <= 0 && mHigh >= mLow * 0.5;
        double low = fromZero ? 0 : mLow;
        double high = toZero ? 0 : mHigh;
        const int ticks = CategoryAxes::ticksFor(mArea.height() - 40);
        const qreal depth = mThreeD ? kRibbon : 0;
        for (int attempt = 0;; ++attempt) {
            const ValueScale scale = ValueScale::around(low, high, ticks);
            const CategoryAxes axes(mArea, mCategories, scale, depth);
            const QRectF plot = axes.plot();
            const qreal above = toZero ? 0 : plot.top() - (axes.y(mHigh) - room - depth);
            const qreal below = fromZero ? 0 : axes.y(mLow) + room - plot.bottom();
            if (attempt == 8 || (above <= 0 && below <= 0))
                return axes;
            const double span = scale.max() - scale.min();
            const double perPixel = span / std::max(plot.height() - 2 * room, 10.0);
            if (above > 0)
                high = scale.max() + perPixel * (above + 2);
            if (below > 0)
                low = scale.min() - perPixel * (below + 2);
        }
    }

    QPointF at(const CategoryAxes &axes, int series, int point) const
    {
        return QPointF(axes.center(point), axes.y(mSeries[series].points[point].value));
    }

    // Each series' line in runs of neighbouring points that have values: a missing point
    // breaks the line, and a point between two missing ones stands alone.
    QList<QList<QPolygonF>> polylines(const CategoryAxes &axes) const
    {
        QList<QList<QPolygonF>> lines;
        for (int i = 0; i < mSeries.size(); ++i) {
            QList<QPolygonF> runs;
            QPolygonF run;
            for (int j = 0; j < mSeries[i].points.size(); ++j) {
                if (!mSeries[i].points[j].missing) {
                    run << at(axes, i, j);
                    continue;
                }
                if (!run.isEmpty())
                    runs << run;
                run.clear();
            }
            if (!run.isEmpty())
                runs << run;
            lines << runs;
        }
        return lines;
    }

    // The 3-D view: each line stands as a ribbon a few pixels deep, the back series first.
    void addRibbons(ChartScene &scene, const QList<QList<QPolygonF>> &lines) const
    {
        const QPointF back(kRibbon, -kRibbon);
        for (int i = int(lines.size()) - 1; i >= 0; --i) {
            const QColor color = scene.series.value(i).color;
            for (const QPolygonF &run : lines[i]) {
                for (int j = 0; j + 1 < run.size(); ++j) {
                    QPainterPath face;
                    face.addPolygon(QPolygonF({run[j], run[j + 1], run[j + 1] + back, run[j] + back}));
                    face.closeSubpath();
                    scene.add(face, Qt::NoPen, towardsWhite(color, 0.6), ShapeRole::Data, i);
                }
            }
        }
    }

    // The value labels: above for the highest series at a category, below for the lowest,
    // beside for those between.
    QList<PointLabel> pointLabels(const CategoryAxes &axes) const
    {
        QList<PointLabel> points;
        for (int i = 0; i < mSeries.size(); ++i) {
            for (int j = 0; j < mSeries[i].points.size(); ++j) {
                if (mSeries[i].points[j].missing)
                    continue;
                const QPointF preferred = PreferredDirection(RankOfPoint(mSeries, i, j), QPointF(0, -1));
                points << PointLabel{i, mSeries[i].points[j].text, at(axes, i, j), preferred};
            }
        }
        return points;
    }

    const QList<ChartSeries> &mSeries;
    QRectF mArea;
    bool mThreeD;
    QStringList mCategories;
    double mLow = INFINITY;   // the values' range
    double mHigh = -INFINITY;
};

}  // namespace

void LayOutLines(ChartScene &scene, const QList<ChartSeries> &series, const QRectF &area,
                 bool threeD)
{
    const LineLayout layout(series, area, threeD);
    if (layout.hasPoints())
        layout.layOut(scene);
}

}  // namespace corvanta
