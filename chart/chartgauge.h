#pragma once
// The circular gauge: a 270-degree track with the green and red ranges laid on it, the
// scale's numbers round the outside, a needle at the value and, in the opening at the
// bottom, the value as its table cell shows it with the point's label under it. A gauge without
// a value has no needle.

#include "chart/chartscene.h"

#include <QRectF>
#include <QString>

#include <optional>

namespace corvanta {

class ChartGauge
{
public:
    // text: the value as the table cell shows it (the no-figure mark when there is no value).
    ChartGauge(std::optional<double> value, const QString &text, const QString &label);

    // A range runs from begin to end in scale units, either way round; an empty one shows none.
    void setGreenRange(double begin, double end);
    void setRedRange(double begin, double end);

    // The scale: 0 to 100, widened to round bounds when the value or a range lies outside.
    double minimum() const;
    double maximum() const;
    // The needle's angle in degrees, counter-clockwise from three o'clock: 225 at the minimum,
    // -45 at the maximum.
    double angleOf(double value) const;

    // Adds the gauge, as large as area allows, to scene.
    void layOut(ChartScene &scene, const QRectF &area) const;

private:
    struct Range {
        double begin = 0;
        double end = 0;
    };
    struct Geometry;
    // The gauge laid out with the track's outer edge at radius, at the top of area.
    Geometry geometry(const QRectF &area, qreal radius) const;
    void addTrack(ChartScene &scene, const Geometry &g) const;
    void addRange(ChartScene &scene, const Geometry &g, const Range &range, const QColor &color) const;
    void addScale(ChartScene &scene, const Geometry &g) const;
    void addNeedle(ChartScene &scene, const Geometry &g) const;
    void rescale();

    std::optional<double> mValue;
    QString mText;
    QString mLabel;
    Range mGreen;
    Range mRed;
    double mMin = 0;
    double mMax = 100;
};

}  // namespace corvanta
