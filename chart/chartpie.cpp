#include "chart/chartpie.h"

#include "chart/chartdata.h"
#include "chart/charttext.h"
#include "common/numberformat.h"

#include <QtMath>

#include <algorithm>
#include <cmath>

namespace corvanta {

namespace {

constexpr qreal kLabelSize = 11;
constexpr qreal kNameWidth = 104;  // widest slice name before it wraps
constexpr qreal kElbow = 10;       // how far a leader runs out from the rim
constexpr qreal kLeaderRun = 14;   // from the elbow to the label column
constexpr qreal kTilt = 0.58;      // height to width of the 3-D view's ellipse
constexpr qreal kDepth = 14;
constexpr qreal kLabelSpacing = 3;

// The annotation of a slice: its name over its share, beside the pie.
struct Annotation {
    int slice = 0;
    ChartLabel name;
    ChartLabel share;
    double angle = 0;  // the slice's middle, in degrees anticlockwise from three o'clock
    QPointF rim;
    QPointF elbow;
    bool right = true;
    qreal y = 0;  // the block's top
    bool inLine = false;

    qreal width() const
    {
        return inLine ? name.rect.width() + 4 + share.rect.width()
                      : std::max(name.rect.width(), share.rect.width());
    }
    qreal height() const
    {
        return inLine ? std::max(name.rect.height(), share.rect.height())
                      : name.rect.height() + share.rect.height();
    }
};

QString shareText(double part, double whole)
{
    return FormatNumber(whole > 0 ? part / whole * 100 : 0, QStringLiteral("0.00"))
           + QLatin1Char('%');
}

QPointF onEllipse(const QPointF &center, qreal rx, qreal ry, double degrees)
{
    const double a = qDegreesToRadians(degrees);
    return QPointF(center.x() + rx * std::cos(a), center.y() - ry * std::sin(a));
}

// Spreads the blocks of one side so that none covers another, keeping each as near its
// slice as the room allows; false when they cannot all fit between top and bottom.
bool spread(QList<Annotation *> &side, qreal top, qreal bottom)
{
    std::sort(side.begin(), side.end(),
              [](const Annotation *a, const Annotation *b) { return a->elbow.y() < b->elbow.y(); });
    qreal next = top;
    for (Annotation *a : side) {
        a->y = std::max(a->elbow.y() - a->height() / 2, next);
        next = a->y + a->height() + kLabelSpacing;
    }
    qreal limit = bottom;
    for (auto it = side.rbegin(); it != side.rend(); ++it) {
        (*it)->y = std::min((*it)->y, limit - (*it)->height());
        limit = (*it)->y - kLabelSpacing;
    }
    return side.isEmpty() || side.first()->y >= top - 0.01;
}

class PieLayout
{
public:
    PieLayout(const ChartSeries &series, const QRectF &area, bool threeD)
        : mSeries(series), mArea(area), mThreeD(threeD)
    {
        for (const ChartPoint &p : series.points)
            mWhole += std::abs(p.value);
    }

    void layOut(ChartScene &scene)
    {
        // Names over shares; where they cannot all stand so, name and share on one line; where
        // not even then, the smallest slices go without.
        QList<Annotation> notes = annotations();
        if (!arrange(notes)) {
            for (Annotation &a : notes)
                a.inLine = true;
            while (!arrange(notes))
                dropSmallest(notes);
        }
        addSlices(scene);
        for (const Annotation &a : notes)
            addAnnotation(scene, a);
        scene.plot = QRectF(mCenter.x() - mRx, mCenter.y() - mRy, 2 * mRx, 2 * mRy + depth());
    }

private:
    qreal depth() const { return mThreeD ? kDepth : 0; }

    // Sizes the pie for the notes' widths and spreads them; false when they do not fit.
    bool arrange(QList<Annotation> &notes)
    {
        qreal column = 0;
        for (const Annotation &a : notes)
            column = std::max(column, a.width());
        fitPie(column);
        placeAnchors(notes);
        return spreadAll(notes);
    }

    // Leaves out the notes of the smallest slices: one, or a tenth of them when there are many.
    void dropSmallest(QList<Annotation> &notes) const
    {
        QList<Annotation> bySize = notes;
        std::stable_sort(bySize.begin(), bySize.end(), [&](const Annotation &a, const Annotation &b) {
            return sweep(a.slice) > sweep(b.slice);
        });
        bySize.resize(std::max<qsizetype>(0, bySize.size() - std::max<qsizetype>(1, bySize.size() / 10)));
        std::sort(bySize.begin(), bySize.end(),
                  [](const Annotation &a, const Annotation &b) { return a.slice < b.slice; });
        notes = bySize;
    }

    QList<Annotation> annotations() const
    {
        QList<Annotation> notes;
        const QFont font = ChartStyle::font(kLabelSize);
        const QFont bold = ChartStyle::font(kLabelSize, true);
        for (int j = 0; j < mSeries.points.size(); ++j) {
            const ChartPoint &p = mSeries.points[j];
            Annotation a;
            a.slice = j;
            a.name = ChartText::label(p.label, LabelRole::Category, font, ChartStyle::mutedText(),
                                      kNameWidth, 2);
            a.share = ChartText::label(shareText(std::abs(p.value), mWhole), LabelRole::Percent,
                                       bold, ChartStyle::text());
            a.name.series = a.share.series = j;
            notes << a;
        }
        return notes;
    }

    // The largest pie that leaves a label column of width on either side.
    void fitPie(qreal column)
    {
        const qreal side = column + kElbow + kLeaderRun + 4;
        const qreal byWidth = mArea.width() / 2 - side;
        const qreal byHeight = mThreeD ? (mArea.height() - depth() - 2 * kElbow) / (2 * kTilt)
                                       : mArea.height() / 2 - kElbow;
        mRx = std::max(24.0, std::min(byWidth, byHeight));
        mRy = mThreeD ? mRx * kTilt : mRx;
        mCenter = QPointF(mArea.center().x(), mArea.center().y() - depth() / 2);
    }

    void placeAnchors(QList<Annotation> &notes) const
    {
        QList<double> starts;  // where each slice starts, clockwise from twelve o'clock
        double start = 90;
        for (int j = 0; j < mSeries.points.size(); ++j) {
            starts << start;
            start -= sweep(j);
        }
        for (Annotation &a : notes) {
            a.angle = starts[a.slice] - sweep(a.slice) / 2;
            a.rim = onEllipse(mCenter, mRx, mRy, a.angle);
            if (mThreeD && std::sin(qDegreesToRadians(a.angle)) < 0)
                a.rim.ry() += depth();
            a.elbow = onEllipse(mCenter, mRx + kElbow, mRy + kElbow, a.angle);
            if (mThreeD && std::sin(qDegreesToRadians(a.angle)) < 0)
                a.elbow.ry() += depth();
            a.right = std::cos(qDegreesToRadians(a.angle)) >= -1e-9;
        }
    }

    bool spreadAll(QList<Annotation> &notes) const
    {
        QList<Annotation *> left;
        QList<Annotation *> right;
        for (Annotation &a : notes)
            (a.right ? right : left) << &a;
        const bool l = spread(left, mArea.top(), mArea.bottom());
        const bool r = spread(right, mArea.top(), mArea.bottom());
        return l && r;
    }

    double sweep(int slice) const
    {
        return mWhole > 0 ? std::abs(mSeries.points[slice].value) / mWhole * 360 : 0;
    }

    QRectF ellipse(qreal down = 0) const
    {
        return QRectF(mCenter.x() - mRx, mCenter.y() - mRy + down, 2 * mRx, 2 * mRy);
    }

    void addSlices(ChartScene &scene) const
    {
        if (mWhole <= 0) {
            QPainterPath empty;
            empty.addEllipse(ellipse());
            scene.add(empty, QPen(ChartStyle::grid(), 1.5), Qt::NoBrush, ShapeRole::Data);
            return;
        }
        if (mThreeD)
            addSides(scene);
        double start = 90;
        for (int j = 0; j < mSeries.points.size(); ++j) {
            const double span = sweep(j);
            if (span > 0) {
                QPainterPath slice;
                slice.moveTo(mCenter);
                slice.arcTo(ellipse(), start, -span);
                slice.closeSubpath();
                scene.add(slice, QPen(Qt::white, 1.2), scene.series.value(j).color,
                          ShapeRole::Data, j);
            }
            start -= span;
        }
    }

    // The 3-D view's rim: the front half of each slice's edge, a shade darker, under the top.
    void addSides(ChartScene &scene) const
    {
        double start = 90;
        for (int j = 0; j < mSeries.points.size(); ++j) {
            const double span = sweep(j);
            // The front half runs from 180 to 360 degrees; a slice's range is [start - span, start].
            for (double turn : {-360.0, 0.0}) {
                const double from = std::max(start - span, 180.0 + turn);
                const double to = std::min(start, 360.0 + turn);
                if (to <= from)
                    continue;
                QPainterPath side;
                side.arcMoveTo(ellipse(), from);
                side.arcTo(ellipse(), from, to - from);
                side.arcTo(ellipse(depth()), to, from - to);
                side.closeSubpath();
                scene.add(side, QPen(scene.series.value(j).color.darker(135), 0.8),
                          scene.series.value(j).color.darker(125), ShapeRole::Data, j);
            }
            start -= span;
        }
    }

    void addAnnotation(ChartScene &scene, Annotation a) const
    {
        const qreal columnX = a.right ? mCenter.x() + mRx + kElbow + kLeaderRun
                                      : mCenter.x() - mRx - kElbow - kLeaderRun;
        const Qt::Alignment align = (a.right ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter;
        a.name.alignment = a.share.alignment = align;
        const qreal left = a.right ? columnX : columnX - a.width();
        if (a.inLine) {
            a.name.rect.moveTopLeft(QPointF(left, a.y));
            a.share.rect.moveTopLeft(QPointF(left + a.name.rect.width() + 4, a.y));
        } else {
            const auto x = [&](const ChartLabel &l) { return a.right ? left : columnX - l.rect.width(); };
            a.name.rect.moveTopLeft(QPointF(x(a.name), a.y));
            a.share.rect.moveTopLeft(QPointF(x(a.share), a.y + a.name.rect.height()));
        }
        const qreal joinY = a.inLine ? a.y + a.height() / 2 : a.share.rect.top();
        QPainterPath leader;
        leader.moveTo(a.rim);
        leader.lineTo(a.elbow);
        leader.lineTo(QPointF(columnX + (a.right ? -3 : 3), joinY));
        scene.add(leader, QPen(ChartStyle::axis(), 0.8), Qt::NoBrush, ShapeRole::Leader, a.slice);
        scene.labels << a.name << a.share;
    }

    const ChartSeries &mSeries;
    QRectF mArea;
    bool mThreeD;
    double mWhole = 0;
    QPointF mCenter;
    qreal mRx = 0;
    qreal mRy = 0;
};

}  // namespace

void LayOutPie(ChartScene &scene, const ChartSeries &series, const QRectF &area, bool threeD)
{
    PieLayout(series, area, threeD).layOut(scene);
}

}  // namespace corvanta
