#include "sheet/decimalround.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace corvanta {

double RoundDecimal(double value, int digits, RoundMode mode)
{
    if (!std::isfinite(value) || value == 0)
        return value;
    // d.dddddddddddddde±x: the 15 significant digits Excel works with.
    char text[40];
    std::snprintf(text, sizeof text, "%.14e", std::fabs(value));
    std::string mantissa;
    const char *p = text;
    for (; *p && *p != 'e'; ++p) {
        if (*p >= '0' && *p <= '9')
            mantissa += *p;
    }
    const int exponent = std::atoi(p + 1);  // the first digit stands for 10^exponent
    const int kept = exponent + 1 + digits;  // how many leading digits survive
    if (kept >= int(mantissa.size()))
        return value;
    long long whole = 0;
    for (int i = 0; i < kept; ++i)
        whole = whole * 10 + (mantissa[size_t(i)] - '0');
    bool restNonZero = false;
    for (size_t i = size_t(std::max(kept, 0)); i < mantissa.size(); ++i)
        restNonZero = restNonZero || mantissa[i] != '0';
    const int firstDropped = kept >= 0 ? mantissa[size_t(kept)] - '0' : 0;
    switch (mode) {
    case RoundMode::HalfAwayFromZero:
        if (firstDropped >= 5)
            ++whole;
        break;
    case RoundMode::AwayFromZero:
        if (restNonZero)
            ++whole;
        break;
    case RoundMode::TowardZero:
        break;
    }
    if (whole == 0)
        return 0.0;
    // whole x 10^(-digits), read back from its decimal text so that it is the nearest double.
    std::snprintf(text, sizeof text, "%llde%d", whole, -digits);
    const double result = std::strtod(text, nullptr);
    return value < 0 ? -result : result;
}

}  // namespace corvanta
