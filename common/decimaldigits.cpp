#include "common/decimaldigits.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace corvanta {

namespace {

// Whether value lies exactly halfway between two numbers of kSignificant digits. The library
// rounds such a tie to even; patterns round it away from zero. A tie is a 16-digit decimal ending
// in 5 that a 64-bit binary fraction holds exactly, which only numbers between 1e-7 and 1e44 can
// be; there the exact expansion has fewer than 160 digits.
bool halfwayAfterSignificant(long double value)
{
    const long double magnitude = std::fabs(value);
    if (!(magnitude >= 1e-8L && magnitude < 1e45L))
        return false;
    char buf[200];
    const auto result = std::to_chars(buf, buf + sizeof buf, magnitude, std::chars_format::scientific, 160);
    const std::string text(buf, result.ptr);
    // "d.ddd...e+x": digit i of the number stands at i for i = 0 and at i + 1 after the point.
    const std::size_t e = text.find('e');
    const std::size_t half = std::size_t(DecimalDigits::kSignificant) + 1;
    return text[half] == '5' && text.find_first_not_of('0', half + 1) == e;
}

}  // namespace

DecimalDigits::DecimalDigits(long double value)
{
    if (halfwayAfterSignificant(value)) {
        readScientific(value, kSignificant + 1);  // exact, ending in 5
        roundToSignificant(kSignificant);
    } else {
        readScientific(value, kSignificant);  // correctly rounded
    }
}

// Exactly significant digits of value, correctly rounded, trailing zeros dropped.
void DecimalDigits::readScientific(long double value, int significant)
{
    // "d.ddde[+-]x"
    char buf[64];
    const auto result = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific,
                                      significant - 1);
    const std::string text(buf, result.ptr);
    std::size_t pos = 0;
    mNegative = text[pos] == '-';
    pos += mNegative ? 1 : 0;
    const std::size_t e = text.find('e', pos);
    mDigits.clear();
    for (std::size_t i = pos; i < e; ++i) {
        if (text[i] != '.')
            mDigits += text[i];
    }
    mPointPos = std::atoi(text.c_str() + e + 1) + 1;
    trimZeros();
}

void DecimalDigits::trimZeros()
{
    const std::size_t last = mDigits.find_last_not_of('0');
    mDigits.erase(last == std::string::npos ? 0 : last + 1);
    const std::size_t first = mDigits.find_first_not_of('0');
    if (first == std::string::npos) {
        mDigits.clear();
        mPointPos = 0;
        return;
    }
    mDigits.erase(0, first);
    mPointPos -= int(first);
}

void DecimalDigits::roundToDecimals(int decimals)
{
    roundToSignificant(static_cast<long long>(mPointPos) + decimals);
}

// Keeps the first keep digits, rounding half away from zero on the digit after them.
void DecimalDigits::roundToSignificant(long long keep)
{
    if (keep >= static_cast<long long>(mDigits.size()))
        return;
    if (keep < 0) {
        mDigits.clear();
        mPointPos = 0;
        return;
    }
    const bool up = mDigits[std::size_t(keep)] >= '5';
    mDigits.erase(std::size_t(keep));
    if (up) {
        // Carry from the last kept digit; "99" + carry becomes "100" with the point moved on.
        std::size_t i = mDigits.size();
        while (i > 0 && mDigits[i - 1] == '9')
            mDigits[--i] = '0';
        if (i == 0) {
            mDigits.insert(mDigits.begin(), '1');
            ++mPointPos;
        } else {
            ++mDigits[i - 1];
        }
    }
    trimZeros();
}

std::string DecimalDigits::wholeDigits() const
{
    if (mPointPos <= 0)
        return {};
    std::string whole = mDigits.substr(0, std::size_t(mPointPos));
    whole.append(std::size_t(mPointPos) - whole.size(), '0');
    return whole;
}

std::string DecimalDigits::fractionDigits(int count) const
{
    std::string fraction;
    fraction.reserve(std::size_t(count));
    for (int i = 0; i < count; ++i) {
        const long long at = static_cast<long long>(mPointPos) + i;
        const bool inDigits = at >= 0 && at < static_cast<long long>(mDigits.size());
        fraction += inDigits ? mDigits[std::size_t(at)] : '0';
    }
    return fraction;
}

}  // namespace corvanta
