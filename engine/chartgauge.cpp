/*
 * Draws a 270-degree gauge dial. The scale is 0 to 100 unless the value or a range falls outside
 * it; rescale then widens it to multiples of a round step, and each range setter runs rescale
 * again. paint draws in layers: dial face, green then red arcs, ticks with labels, the value
 * readout, and the needle on top. Every position comes from angleOf, which maps a value linearly
 * from 225 degrees at the minimum to -45 at the maximum.
 */
#include "engine/chartgauge.h"

#include "engine/chartmarks.h"

#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <algorithm>
#include <cmath>

namespace corvanta {

namespace {

// Degrees counter-clockwise from three o'clock, as Qt's arcs use: the dial starts at the lower
// left and sweeps 270 degrees clockwise to the lower right.
constexpr double kStartAngle = 225;
constexpr double kSweep = 270;
const QColor kGreen(0, 170, 0);
const QColor kRed(220, 0, 0);

// A round step for a scale of span: 1, 2 or 5 times a power of ten, about a tenth of it.
double niceStep(double span)
{
    // Example: span 350 gives raw 35 and power 10; 1 x 10 and 2 x 10 are below 35, so the step is
    // 5 x 10 = 50.
    const double raw = span / 10;
    const double power = std::pow(10.0, std::floor(std::log10(raw)));
    for (double m : {1.0, 2.0, 5.0}) {
        if (m * power >= raw)
            return m * power;
    }
    // Example: raw 70 is above 5 x 10, so the step is 10 x 10 = 100.
    return 10 * power;
}

QPointF onCircle(const QPointF &center, double radius, double degrees)
{
    const double a = degrees * M_PI / 180;
    // Sine is subtracted because screen y grows downward, so positive angles turn
    // counter-clockwise on screen.
    return QPointF(center.x() + radius * std::cos(a), center.y() - radius * std::sin(a));
}

QFont pixelFont(int pixels, bool bold = false)
{
    QFont font;
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

}  // namespace

ChartGauge::ChartGauge(double value, const QString &label) : mValue(value), mLabel(label)
{
    rescale();
}

void ChartGauge::setGreenRange(double begin, double end)
{
    // The ends are ordered, so a range given backwards works; the scale is recomputed because the
    // range may lie outside it.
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
    // The scale covers 0, 100, the value and both ranges. Example: value 250 with empty ranges
    // gives low 0, high 250, step 50, and a scale of 0 to 250.
    const double low = std::min({0.0, mValue, mGreen.begin, mRed.begin});
    const double high = std::max({100.0, mValue, mGreen.end, mRed.end});
    mMin = 0;
    mMax = 100;
    // When everything fits in 0 to 100, that default scale is kept even if the values use only a
    // small part of it.
    if (low >= 0 && high <= 100)
        return;
    const double s = niceStep(high - low);
    const double min = std::floor(low / s) * s;
    const double max = std::ceil(high / s) * s;
    // Values near the ends of the double range leave no finite scale: the needle then stops at
    // the end of the default one.
    if (std::isfinite(min) && std::isfinite(max) && std::isfinite(max - min) && max > min) {
        mMin = min;
        mMax = max;
    }
}

double ChartGauge::minimum() const { return mMin; }
double ChartGauge::maximum() const { return mMax; }

double ChartGauge::step() const { return niceStep(mMax - mMin); }

double ChartGauge::angleOf(double value) const
{
    // Clamping holds values beyond the scale at the dial's ends. Example on 0 to 100: value 50
    // gives f 0.5 and 225 - 135 = 90 degrees, straight up.
    const double f = std::clamp((value - mMin) / (mMax - mMin), 0.0, 1.0);
    return kStartAngle - kSweep * f;
}

void ChartGauge::paint(QPainter &painter, const QRectF &area) const
{
    // The dial fills the smaller side of the area less 4 pixels; below a radius of 20 nothing is
    // painted.
    const double radius = std::min(area.width(), area.height()) / 2 - 4;
    if (radius < 20)
        return;
    const QPointF center = area.center();
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    paintDial(painter, center, radius);
    paintRange(painter, center, radius * 0.86, mGreen, kGreen);
    paintRange(painter, center, radius * 0.86, mRed, kRed);
    paintScale(painter, center, radius);
    paintReadout(painter, center, radius);
    paintNeedle(painter, center, radius);
    painter.restore();
}

void ChartGauge::paintDial(QPainter &painter, const QPointF &center, double radius) const
{
    QRadialGradient face(center, radius, center - QPointF(radius / 3, radius / 3));
    face.setColorAt(0, Qt::white);
    face.setColorAt(1, QColor(205, 210, 215));
    painter.setPen(QPen(QColor(70, 70, 70), 4));
    painter.setBrush(face);
    painter.drawEllipse(center, radius, radius);
}

void ChartGauge::paintRange(QPainter &painter, const QPointF &center, double radius,
                            const Range &range, const QColor &color) const
{
    // A range is cut to the scale; one wholly outside it, or empty like the default 0 to 0, draws
    // nothing.
    const double begin = std::max(range.begin, mMin);
    const double end = std::min(range.end, mMax);
    if (end <= begin)
        return;
    const double from = angleOf(begin);
    const double to = angleOf(end);
    const QRectF box(center.x() - radius, center.y() - radius, 2 * radius, 2 * radius);
    painter.setPen(QPen(color, radius * 0.1, Qt::SolidLine, Qt::FlatCap));
    painter.setBrush(Qt::NoBrush);
    // drawArc takes sixteenths of a degree; to - from is negative, so the arc runs clockwise from
    // begin to end.
    painter.drawArc(box, int(std::lround(from * 16)), int(std::lround((to - from) * 16)));
}

void ChartGauge::paintScale(QPainter &painter, const QPointF &center, double radius) const
{
    const double major = step();
    // The number of major intervals, held to 1 to 20, each split into five minor ticks. Example: 0
    // to 100 with step 10 gives 10 intervals and 51 ticks, every fifth one major and labelled.
    const int count = std::clamp(int(std::lround((mMax - mMin) / major)), 1, 20);
    painter.setFont(pixelFont(10));
    for (int i = 0; i <= count * 5; ++i) {
        const double value = mMin + i * (mMax - mMin) / (count * 5);
        const double angle = angleOf(value);
        const bool isMajor = i % 5 == 0;
        painter.setPen(QPen(Qt::black, isMajor ? 2 : 1));
        painter.drawLine(onCircle(center, radius * (isMajor ? 0.74 : 0.78), angle),
                         onCircle(center, radius * 0.81, angle));
        if (!isMajor)
            continue;
        const QPointF at = onCircle(center, radius * 0.6, angle);
        // A 60 x 16 label box centred at 0.6 of the radius, inside the tick ring.
        const QRectF box(at.x() - 30, at.y() - 8, 60, 16);
        painter.drawText(box, Qt::AlignCenter, ChartMarks::valueText(value));
    }
}

void ChartGauge::paintNeedle(QPainter &painter, const QPointF &center, double radius) const
{
    const double angle = angleOf(mValue);
    QPainterPath needle;
    // The needle is a kite: tip at 0.8 of the radius along the value's angle, side corners at
    // right angles and a short tail opposite; the hub circle is drawn over its base.
    needle.moveTo(onCircle(center, radius * 0.8, angle));
    needle.lineTo(onCircle(center, radius * 0.06, angle + 90));
    needle.lineTo(onCircle(center, radius * 0.15, angle + 180));
    needle.lineTo(onCircle(center, radius * 0.06, angle - 90));
    needle.closeSubpath();
    painter.setPen(QPen(QColor(60, 0, 0), 1));
    painter.setBrush(QColor(200, 30, 30));
    painter.drawPath(needle);
    painter.setBrush(QColor(60, 60, 60));
    painter.drawEllipse(center, radius * 0.07, radius * 0.07);
}

void ChartGauge::paintReadout(QPainter &painter, const QPointF &center, double radius) const
{
    painter.setPen(Qt::black);
    painter.setFont(pixelFont(13, true));
    // The readout sits below the centre: the value in bold, with the label in a second 18-pixel
    // row beneath.
    const QRectF value(center.x() - radius, center.y() + radius * 0.3, 2 * radius, 18);
    painter.drawText(value, Qt::AlignCenter, ChartMarks::valueText(mValue));
    painter.setFont(pixelFont(11));
    painter.drawText(value.translated(0, 18), Qt::AlignCenter, mLabel);
}

}  // namespace corvanta
