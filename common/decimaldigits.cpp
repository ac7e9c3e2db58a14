#include "common/decimaldigits.h"

#include <charconv>
#include <cstdlib>

namespace corvanta {

DecimalDigits::DecimalDigits(double value)
{
    // "d.dddddddddddddde[+-]x": exactly kSignificant digits, correctly rounded.
    char buf[64];
    const auto result = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific,
                                      kSignificant - 1);
    const std::string text(buf, result.ptr);
    std::size_t pos = 0;
    if (text[pos] == '-') {
        mNegative = true;
        ++pos;
    }
    const std::size_t e = text.find('e', pos);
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
    const long long keep = static_cast<long long>(mPointPos) + decimals;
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
