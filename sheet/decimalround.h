#pragma once
// Rounding as Excel does it: on the number's decimal form at 15 significant digits, so that
// 2.675 rounds to 2.68 and ROUNDUP(1.0000000001, 0) to 2, with no nudging of binary values.

namespace corvanta {

enum class RoundMode {
    HalfAwayFromZero,  // ROUND
    AwayFromZero,      // ROUNDUP
    TowardZero,        // ROUNDDOWN, TRUNC
};

// value rounded to digits decimals (digits < 0 rounds left of the point).
double RoundDecimal(double value, int digits, RoundMode mode);

}  // namespace corvanta
