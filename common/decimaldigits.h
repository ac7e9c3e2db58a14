#pragma once
// A finite number as it reads in decimal: its first 15 significant digits, rounded half away
// from zero from the exact binary value, which is the form number patterns round and the general
// format writes. Rounding works on these digits, so 2.675 (stored as 2.67499999...) rounds to 2.68.

#include <string>

namespace corvanta {

class DecimalDigits
{
public:
    static constexpr int kSignificant = 15;

    // The digits of value, which must be finite; trailing zeros dropped. Takes doubles and
    // extended-precision numbers alike (a double converts exactly).
    explicit DecimalDigits(long double value);

    bool negative() const { return mNegative; }
    bool isZero() const { return mDigits.empty(); }
    // Significant digits without leading or trailing zeros; empty for zero.
    const std::string &digits() const { return mDigits; }
    // Place of the decimal point: the value is 0.digits() * 10^pointPos().
    int pointPos() const { return mPointPos; }

    // Rounds half away from zero to the given count of fraction digits (0 or more).
    void roundToDecimals(int decimals);

    // The whole part's digits, without leading zeros ("" for a whole part of zero).
    std::string wholeDigits() const;
    // Exactly count fraction digits, padded with zeros.
    std::string fractionDigits(int count) const;

private:
    void readScientific(long double value, int significant);
    void roundToSignificant(long long keep);
    void trimZeros();

    bool mNegative = false;
    std::string mDigits;
    int mPointPos = 0;
};

}  // namespace corvanta
