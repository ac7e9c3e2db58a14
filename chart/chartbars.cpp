#include "chart/chartbars.h"

#include "chart/chartaxes.h"
#include "chart/chartdata.h"
#include "chart/chartplacer.h"
#include "chart/charttext.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace corvanta {

namespace {

constexpr qreal kLabelGap = 3;     // between a bar's end and its value label
constexpr qreal kWidestBar = 44;
constexpr qreal kDeepest = 7;     // the depth of a wide bar in the 3-D view
constexpr int kMostLabels = 160;   // more bars than this are too thin for any label

constexpr qreal kInsidePad = 4;    // between a label drawn on its bar and the bar's end

struct LabelStyle {
    qreal size;
    bool vertical;
    int raise;    // how many half-lines a label may rise above its bar to clear a neighbour's
    bool inside;  // a label goes on its bar, at the end, where the bar is long enough
};

struct Bar {
    int series;
    int category;
    double value;
    QRectF rect;  // the front face
    int shape = -1;  // the front face's index in the scene's shapes
};

class BarLayout
{
public:
    BarLayout(const QList<ChartSeries> &series, const QRectF &area, bool threeD)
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

    // Lays the bars out into scene with value labels in style, or without labels when style
    // is null; false when a label finds no room.
    bool layOut(ChartScene &scene, const LabelStyle *style) const
    {
        const QList<ChartLabel> labels = valueLabels(style);
        const CategoryAxes axes = fittedAxes(labels, style);
        axes.addTo(scene);
        QList<Bar> bars = barsOn(axes);
        for (Bar &bar : bars)
            bar.shape = addBar(scene, bar);
        if (labels.isEmpty())
            return true;
        LabelPlacer placer(ChartScene::frame().adjusted(2, 2, -2, -2));
        placer.avoidScene(scene);
        // The shortest bars first: their labels keep closest to them, taller neighbours' rise.
        QList<int> order;
        for (int i = 0; i < bars.size(); ++i)
            order << i;
        std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
            return std::abs(bars[a].value) < std::abs(bars[b].value);
        });
        for (int i : order) {
            ChartLabel label = labels[i];
            std::optional<QRectF> rect;
            if (fitsInside(bars[i], label, style)) {
                rect = placer.take({insidePlace(bars[i], label.rect.size())}, bars[i].shape);
                const QColor ground = scene.series.value(bars[i].series).color;
                label.color = ChartStyle::luma(ground) < 150 ? QColor(Qt::white) : ChartStyle::text();
                label.halo = false;
            } else {
                rect = placer.take(labelPlaces(bars[i], label.rect.size(), style->raise));
            }
            if (!rect)
                return false;
            label.rect = *rect;
            scene.labels << label;
        }
        return true;
    }

    int barCount() const { return ChartPointCount(mSeries); }

private:
    qreal depth(qreal barWidth) const
    {
        return mThreeD ? std::clamp(barWidth * 0.3, 3.0, kDeepest) : 0;
    }

    QList<ChartLabel> valueLabels(const LabelStyle *style) const
    {
        QList<ChartLabel> labels;
        if (!style)
            return labels;
        for (int i = 0; i < mSeries.size(); ++i) {
            for (const ChartPoint &p : mSeries[i].points) {
                if (p.missing)
                    continue;
                ChartLabel l = ChartText::label(p.text, LabelRole::Value,
                                                ChartStyle::font(style->size), ChartStyle::text());
                l.vertical = style->vertical;
                if (l.vertical)
                    l.rect.setSize(l.rect.size().transposed());
                l.halo = true;
                l.series = i;
                labels << l;
            }
        }
        return labels;
    }

    // Whether label, in style, goes on the bar: the bar is long and wide enough for it.
    static bool fitsInside(const Bar &bar, const ChartLabel &label, const LabelStyle *style)
    {
        return style && style->inside && bar.rect.width() >= label.rect.width() + 2
               && bar.rect.height() >= label.rect.height() + 2 * kInsidePad;
    }

    // Axes whose scale leaves room for the labels beyond the bars' ends, above the highest
    // and below the lowest; labels that go on their bars need none.
    CategoryAxes fittedAxes(const QList<ChartLabel> &labels, const LabelStyle *style) const
    {
        const int raise = style ? style->raise : 0;
        double low = std::min(0.0, mLow);
        double high = std::max(0.0, mHigh);
        const int ticks = CategoryAxes::ticksFor(mArea.height() - 40);
        for (int attempt = 0;; ++attempt) {
            const ValueScale scale = ValueScale::around(low, high, ticks);
            const CategoryAxes axes(mArea, mCategories, scale, mThreeD ? kDeepest : 0);
            const QRectF plot = axes.plot();
            const QList<Bar> bars = barsOn(axes);
            qreal above = 0;
            qreal below = 0;
            qreal room = 0;
            for (int i = 0; i < bars.size() && i < labels.size(); ++i) {
                if (fitsInside(bars[i], labels[i], style))
                    continue;
                const qreal need = labels[i].rect.height() * (1 + raise / 2.0) + kLabelGap + 2;
                const qreal d = depth(bars[i].rect.width());
                room = std::max(room, need);
                if (bars[i].value >= 0)
                    above = std::max(above, plot.top() - (bars[i].rect.top() - d - need));
                else
                    below = std::max(below, bars[i].rect.bottom() + need - plot.bottom());
            }
            if (attempt == 8 || (above <= 0 && below <= 0))
                return axes;
            const double perPixel = (scale.max() - scale.min()) / std::max(plot.height() - room, 10.0);
            if (above > 0)
                high = scale.max() + perPixel * (above + 2);
            if (below > 0)
                low = scale.min() - perPixel * (below + 2);
        }
    }

    // The width of one bar in a slot of slot pixels.
    qreal barWidth(qreal slot) const
    {
        const int n = std::max<int>(1, int(mSeries.size()));
        const qreal group = slot * (n == 1 ? 0.55 : 0.72);
        return std::min(group / n, kWidestBar);
    }

    // The bars of the points that have values, in the order of valueLabels().
    QList<Bar> barsOn(const CategoryAxes &axes) const
    {
        QList<Bar> bars;
        const qreal width = barWidth(axes.slot());
        const qreal gap = mSeries.size() > 1 ? std::min(2.0, width * 0.15) : 0;
        const qreal group = width * mSeries.size();
        const qreal base = axes.y(std::clamp(0.0, axes.scale().min(), axes.scale().max()));
        for (int i = 0; i < mSeries.size(); ++i) {
            for (int j = 0; j < mSeries[i].points.size(); ++j) {
                if (mSeries[i].points[j].missing)
                    continue;  // its place in the group stays empty
                const double v = mSeries[i].points[j].value;
                const qreal left = axes.center(j) - group / 2 + i * width + gap / 2;
                const qreal end = axes.y(v);
                bars << Bar{i, j, v, QRectF(QPointF(left, std::min(base, end)),
                                            QPointF(left + width - gap, std::max(base, end)))};
            }
        }
        return bars;
    }

    // Adds the bar's faces; answers the index of its front face.
    int addBar(ChartScene &scene, const Bar &bar) const
    {
        const QColor color = scene.series.value(bar.series).color;
        QPainterPath front;
        front.addRect(bar.rect);
        const int index = int(scene.shapes.size());
        scene.add(front, Qt::NoPen, color, ShapeRole::Data, bar.series);
        const qreal d = depth(bar.rect.width());
        if (d <= 0)
            return index;
        const QRectF r = bar.rect;
        const QPointF back(d, -d);
        QPainterPath top;
        top.addPolygon(QPolygonF({r.topLeft(), r.topLeft() + back, r.topRight() + back, r.topRight()}));
        top.closeSubpath();
        scene.add(top, Qt::NoPen, color.lighter(130), ShapeRole::Data, bar.series);
        QPainterPath side;
        side.addPolygon(QPolygonF({r.topRight(), r.topRight() + back, r.bottomRight() + back,
                                   r.bottomRight()}));
        side.closeSubpath();
        scene.add(side, Qt::NoPen, color.darker(125), ShapeRole::Data, bar.series);
        return index;
    }

    // A label of size on the bar's front face, at its end.
    static QRectF insidePlace(const Bar &bar, const QSizeF &size)
    {
        QRectF r(QPointF(0, 0), size);
        r.moveCenter(QPointF(bar.rect.center().x(), 0));
        if (bar.value < 0)
            r.moveBottom(bar.rect.bottom() - kInsidePad);
        else
            r.moveTop(bar.rect.top() + kInsidePad);
        return r;
    }

    // Places for a label of size over the bar's end: centred, then, when it is wider than the
    // bar, reaching out from the group's middle only, so that neighbours' labels keep apart;
    // each rising by half lines up to raise of them.
    QList<QRectF> labelPlaces(const Bar &bar, const QSizeF &size, int raise) const
    {
        const qreal overhang = std::max(0.0, (size.width() - bar.rect.width()) / 2);
        const qreal middle = (mSeries.size() - 1) / 2.0;
        const qreal outwards = bar.series < middle ? -overhang : bar.series > middle ? overhang : 0;
        QList<QRectF> places;
        for (int k = 0; k <= raise; ++k) {
            QRectF r(QPointF(0, 0), size);
            r.moveCenter(labelCenter(bar, size, k * size.height() / 2));
            places << r;
            if (outwards != 0)
                places << r.translated(outwards, 0);
        }
        return places;
    }

    // The centre of a label of size over the bar's end, rise pixels farther out.
    QPointF labelCenter(const Bar &bar, const QSizeF &size, qreal rise) const
    {
        const qreal d = depth(bar.rect.width());
        const qreal x = bar.rect.center().x() + d / 2;
        const qreal away = kLabelGap + rise + size.height() / 2;
        if (bar.value < 0)
            return QPointF(x, bar.rect.bottom() + away);
        return QPointF(x, bar.rect.top() - d - away);
    }

    const QList<ChartSeries> &mSeries;
    QRectF mArea;
    bool mThreeD;
    QStringList mCategories;
    double mLow = 0;
    double mHigh = 0;
};

}  // namespace

void LayOutBars(ChartScene &scene, const QList<ChartSeries> &series, const QRectF &area,
                bool threeD)
{
    const BarLayout layout(series, area, threeD);
    if (layout.barCount() == 0)
        return;
    // The first style in which every value label finds room; none when none does.
    static const LabelStyle kStyles[] = {
        {11, false, 0, false}, {11, false, 2, false}, {10, false, 2, false},
        {9, false, 2, false},  {10, true, 0, true},   {9, true, 0, true},
    };
    if (layout.barCount() <= kMostLabels) {
        for (const LabelStyle &style : kStyles) {
            ChartScene trial = scene;
            if (layout.layOut(trial, &style)) {
                scene = trial;
                return;
            }
        }
    }
    layout.layOut(scene, nullptr);
}

}  // namespace corvanta
