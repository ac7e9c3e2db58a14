#include "chart/chartgauge.h"

#include "chart/chartscale.h"
#include "chart/charttext.h"

#include <QtMath>

#include <algorithm>
#include <cmath>

namespace corvanta {

namespace {

constexpr double kStartAngle = 225;
constexpr double kSweep = 270;
constexpr qreal kScaleSize = 10;
constexpr qreal kScaleGap = 5;  // between the track and the scale's numbers
constexpr double kLargest = 1e300;

QPointF onCircle(const QPointF &center, double radius, double degrees)
{
    const double a = qDegreesToRadians(degrees);
    return QPointF(center.x() + radius * std::cos(a), center.y() - radius * std::sin(a));
}

QPainterPath arc(const QPointF &center, qreal radius, double from, double to)
{
    QPainterPath path;
    const QRectF box(center.x() - radius, center.y() - radius, 2 * radius, 2 * radius);
    path.arcMoveTo(box, from);
    path.arcTo(box, from, to - from);
    return path;
}

}  // namespace

struct ChartGauge::Geometry {
    QPointF center;
    qreal radius = 0;  // the track's outer edge
    qreal track = 0;   // the track's width
    QList<ChartLabel> scale;
    ChartLabel value;
    ChartLabel label;

    qreal needle() const { return radius - track - 3; }
    QRectF bounds() const;  // the dial with every label
    void moveDown(qreal dy);
};

ChartGauge::ChartGauge(std::optional<double> value, const QString &text, const QString &label)
    : mValue(value), mText(text), mLabel(label)
{
    rescale();
}

void ChartGauge::setGreenRange(double begin, double end)
{
    mGreen = {std::min(begin, end), std::max(begin, end)};
    rescale();
}

void ChartGauge::setRedRange(double begin, double end)
{
    mRed = {std::min(begin, end), std::max(begin, end)};
    rescale();
}

void ChartGauge::rescale()
{
    const double value = mValue.value_or(0);
    const double low = std::min({0.0, value, mGreen.begin, mRed.begin});
    const double high = std::max({100.0, value, mGreen.end, mRed.end});
    mMin = 0;
    mMax = 100;
    // Values near the ends of the double range leave no round scale: the needle then stops at
    // the end of the default one.
    if ((low >= 0 && high <= 100) || !(high - low < kLargest))
        return;
    const ValueScale scale = ValueScale::around(low, high, 11);
    mMin = scale.min();
    mMax = scale.max();
}

double ChartGauge::minimum() const { return mMin; }
double ChartGauge::maximum() const { return mMax; }

double ChartGauge::angleOf(double value) const
{
    const double f = std::clamp((value - mMin) / (mMax - mMin), 0.0, 1.0);
    return kStartAngle - kSweep * f;
}

ChartGauge::Geometry ChartGauge::geometry(const QRectF &area, qreal radius) const
{
    Geometry g;
    g.radius = radius;
    g.track = std::clamp(radius * 0.13, 8.0, 18.0);
    const QFont numbers = ChartStyle::font(kScaleSize);
    g.center = QPointF(area.center().x(),
                       area.top() + radius + kScaleGap + ChartText::size(numbers, {QStringLiteral("0")}).height());
    const ValueScale scale = ValueScale::around(mMin, mMax, 11);
    for (double tick : scale.ticks()) {
        ChartLabel l = ChartText::label(scale.text(tick), LabelRole::Axis, numbers,
                                        ChartStyle::mutedText());
        const double a = qDegreesToRadians(angleOf(tick));
        const QPointF u(std::cos(a), -std::sin(a));
        const qreal reach = std::abs(u.x()) * l.rect.width() / 2 + std::abs(u.y()) * l.rect.height() / 2;
        l.rect.moveCenter(g.center + u * (radius + kScaleGap + reach));
        g.scale << l;
    }
    // The value as large as the opening under the needle allows, below the needle's reach.
    for (qreal size = 20; size >= 11; size -= 1) {
        g.value = ChartText::label(mText, LabelRole::Value, ChartStyle::font(size, true),
                                   ChartStyle::text());
        if (g.value.rect.width() <= 1.1 * (radius - g.track))
            break;
    }
    g.value.rect.moveTop(g.center.y() + std::max(0.72 * g.needle(), 10.0) + 4);
    g.value.rect.moveLeft(g.center.x() - g.value.rect.width() / 2);
    g.label = ChartText::label(mLabel, LabelRole::Category, ChartStyle::font(11),
                               ChartStyle::mutedText(), 2 * radius);
    g.label.rect.moveTop(g.value.rect.bottom());
    g.label.rect.moveLeft(g.center.x() - g.label.rect.width() / 2);
    return g;
}

QRectF ChartGauge::Geometry::bounds() const
{
    QRectF box(center.x() - radius, center.y() - radius, 2 * radius, 2 * radius);
    box = box.united(value.rect).united(label.rect);
    for (const ChartLabel &l : scale)
        box = box.united(l.rect);
    return box;
}

void ChartGauge::Geometry::moveDown(qreal dy)
{
    center.ry() += dy;
    for (ChartLabel &l : scale)
        l.rect.translate(0, dy);
    value.rect.translate(0, dy);
    label.rect.translate(0, dy);
}

void ChartGauge::layOut(ChartScene &scene, const QRectF &area) const
{
    // The largest gauge whose numbers and readout fit the area, centred in its height.
    qreal low = 20;
    qreal high = std::max(low, std::min(area.width(), area.height()) / 2);
    for (int i = 0; i < 20; ++i) {
        const qreal mid = (low + high) / 2;
        (area.contains(geometry(area, mid).bounds()) ? low : high) = mid;
    }
    Geometry g = geometry(area, low);
    const QRectF box = g.bounds();
    g.moveDown((area.top() - box.top() + area.bottom() - box.bottom()) / 2);

    scene.plot = QRectF(g.center.x() - g.radius, g.center.y() - g.radius, 2 * g.radius, 2 * g.radius);
    addTrack(scene, g);
    addRange(scene, g, mGreen, ChartStyle::good());
    addRange(scene, g, mRed, ChartStyle::bad());
    addScale(scene, g);
    addNeedle(scene, g);
    scene.labels << g.value << g.label;
}

void ChartGauge::addTrack(ChartScene &scene, const Geometry &g) const
{
    const qreal mid = g.radius - g.track / 2;
    scene.add(arc(g.center, mid, kStartAngle, kStartAngle - kSweep),
              QPen(QColor(0xEC, 0xEC, 0xEC), g.track, Qt::SolidLine, Qt::FlatCap), Qt::NoBrush,
              ShapeRole::Grid);
}

void ChartGauge::addRange(ChartScene &scene, const Geometry &g, const Range &range,
                          const QColor &color) const
{
    const double begin = std::max(range.begin, mMin);
    const double end = std::min(range.end, mMax);
    if (end <= begin)
        return;
    const qreal mid = g.radius - g.track / 2;
    scene.add(arc(g.center, mid, angleOf(begin), angleOf(end)),
              QPen(color, g.track, Qt::SolidLine, Qt::FlatCap), Qt::NoBrush, ShapeRole::Data);
}

void ChartGauge::addScale(ChartScene &scene, const Geometry &g) const
{
    const ValueScale scale = ValueScale::around(mMin, mMax, 11);
    QPainterPath ticks;
    for (double tick : scale.ticks()) {
        const double a = angleOf(tick);
        ticks.moveTo(onCircle(g.center, g.radius - g.track - 2, a));
        ticks.lineTo(onCircle(g.center, g.radius - g.track - 7, a));
    }
    scene.add(ticks, QPen(ChartStyle::axis(), 1), Qt::NoBrush, ShapeRole::Grid);
    scene.labels << g.scale;
}

void ChartGauge::addNeedle(ChartScene &scene, const Geometry &g) const
{
    if (!mValue)
        return;
    const double a = angleOf(*mValue);
    const qreal hub = std::max(4.0, g.radius * 0.05);
    QPainterPath needle;
    needle.moveTo(onCircle(g.center, g.needle(), a));
    needle.lineTo(onCircle(g.center, hub * 0.7, a + 90));
    needle.lineTo(onCircle(g.center, hub * 0.7, a - 90));
    needle.closeSubpath();
    needle.addEllipse(g.center, hub, hub);
    needle.setFillRule(Qt::WindingFill);
    scene.add(needle, Qt::NoPen, QColor(0x3A, 0x3A, 0x3A), ShapeRole::Data);
    QPainterPath pin;
    pin.addEllipse(g.center, hub * 0.4, hub * 0.4);
    scene.add(pin, Qt::NoPen, Qt::white, ShapeRole::Grid);
}

}  // namespace corvanta
