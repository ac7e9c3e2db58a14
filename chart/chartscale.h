#pragma once
// A value scale with round ticks (1, 2, 2.5 or 5 times a power of ten apart) and the texts of
// its numbers: grouped by threes, large amounts in 万 or 亿, with as many decimals as the step.

#include <QList>
#include <QString>

namespace corvanta {

class ValueScale
{
public:
    // A scale from a round number at or below low to one at or above high, with at most
    // maxTicks ticks. Values beyond the double range's middle are clamped, so that the span
    // stays finite; an empty span is widened.
    static ValueScale around(double low, double high, int maxTicks);

    double min() const { return mMin; }
    double max() const { return mMax; }
    double step() const { return mStep; }
    QList<double> ticks() const;
    // Where value lies on the scale: 0 at min, 1 at max.
    double fraction(double value) const;
    QString text(double tick) const;

private:
    double mMin = 0;
    double mMax = 1;
    double mStep = 1;
};

}  // namespace corvanta
