#include "chart/chartscale.h"

#include "common/numberformat.h"

#include <algorithm>
#include <cmath>

namespace corvanta {

namespace {

constexpr double kLimit = 4e307;  // twice this is still a finite span
constexpr int kMostTicks = 40;

// Decimals that show every tick of step (after dividing by divisor) exactly.
int decimalsOf(double step)
{
    for (int d = 0; d < 12; ++d) {
        const double scaled = step * std::pow(10.0, d);
        if (std::abs(scaled - std::round(scaled)) < 1e-6 * std::max(1.0, scaled))
            return d;
    }
    return 12;
}

}  // namespace

ValueScale ValueScale::around(double low, double high, int maxTicks)
{
    low = std::clamp(std::isfinite(low) ? low : 0.0, -kLimit, kLimit);
    high = std::clamp(std::isfinite(high) ? high : 0.0, -kLimit, kLimit);
    if (high < low)
        std::swap(low, high);
    if (high == low) {
        const double pad = std::abs(low) * 0.5;
        if (low == 0)
            high = 1;
        low -= pad;
        high += pad;
    }
    // Of the round steps that give at most one interval more than asked, the one whose scale
    // wastes the least room beyond the values, with fewer or more intervals than asked
    // counting as waste too.
    const int intervals = std::clamp(maxTicks - 1, 1, kMostTicks - 1);
    const double span = high - low;
    ValueScale best;
    double bestWaste = INFINITY;
    const double base = std::pow(10.0, std::floor(std::log10(span / (intervals + 1))));
    for (double power : {base, base * 10, base * 100}) {
        for (double m : {1.0, 2.0, 2.5, 5.0}) {
            const double step = m * power;
            const double min = std::floor(low / step) * step;
            const double max = std::ceil(high / step) * step;
            const double count = std::round((max - min) / step);
            if (count > intervals + 1 || !(max > min) || !std::isfinite(max - min))
                continue;
            const double waste = (max - min) / span + 0.2 * std::abs(count - intervals) / intervals;
            if (waste < bestWaste - 1e-9) {
                bestWaste = waste;
                best.mMin = min;
                best.mMax = max;
                best.mStep = step;
            }
        }
    }
    return best;
}

QList<double> ValueScale::ticks() const
{
    QList<double> result;
    const int count = int(std::lround((mMax - mMin) / mStep));
    for (int i = 0; i <= std::min(count, kMostTicks); ++i) {
        const double v = mMin + i * mStep;
        result << (std::abs(v) < mStep * 1e-9 ? 0.0 : v);
    }
    return result;
}

double ValueScale::fraction(double value) const
{
    return (value - mMin) / (mMax - mMin);
}

QString ValueScale::text(double tick) const
{
    const double magnitude = std::max(std::abs(mMin), std::abs(mMax));
    if (magnitude >= 1e15)
        return FormatGeneral(tick);
    double divisor = 1;
    QString unit;
    // Units only where every tick is a whole number of them.
    if (mStep >= 1e8) {
        divisor = 1e8;
        unit = QStringLiteral("亿");
    } else if (magnitude >= 1e5 && mStep >= 1e4) {
        divisor = 1e4;
        unit = QStringLiteral("万");
    }
    const int decimals = decimalsOf(mStep / divisor);
    const QString pattern = decimals > 0 ? QStringLiteral(",0.") + QString(decimals, QLatin1Char('0'))
                                         : QStringLiteral(",0");
    if (tick == 0)
        return FormatNumber(0, pattern);  // the zero line needs no unit
    return FormatNumber(tick / divisor, pattern) + unit;
}

}  // namespace corvanta
