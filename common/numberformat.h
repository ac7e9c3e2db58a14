#pragma once
// Number patterns ("0", ".", "," and literal characters), the decimal pattern of an FFormat
// text, and the general number format.
//
// Both formats round the number as it reads in decimal (its first 15 significant digits), not
// its binary expansion: 2.675 with "0.00" gives 2.68. Reading to 15 digits rounds half away from
// zero on the exact value too, so a binary tie beyond them goes up in magnitude
// (724051592796386.5 with "0" gives 724051592796387). A result that rounds to zero has no sign
// (-0.001 with "0.00" gives 0.00). Digits past the 15th significant one are written as zeros
// (1E20 with "0" gives 100000000000000000000). NaN and the infinities give "N/A", the system's
// text for a failed result. Numbers are taken in extended precision, so the script's Reals keep
// their range (1E310) and their digits; a double converts exactly.

#include <QString>

namespace corvanta {

// Formats value with a number pattern, rounding half away from zero as the number reads in decimal.
// In the pattern, "0" is a digit; the first "." marks where fraction digits begin and the
// count of "0" after it is the count of decimals; "," anywhere groups the whole part by threes.
// "." and "," are never written themselves: the decimal separator goes in front of the first
// fraction digit, the thousands separators between whole digits. The first "0" takes every
// whole digit beyond the count of whole "0"s; every other character is written where it stands,
// and a negative number is preceded by "-". A pattern without "0" writes only its other
// characters (",-2" gives "-2", and "--2" for a negative number). The empty pattern gives the
// general number format.
QString FormatNumber(long double value, const QString &pattern);

// General number format: at most 15 significant digits, fixed or scientific (9E-5, 1.5E20).
QString FormatGeneral(long double value);

// Decimal pattern of a variable's FFormat text: "0." + k zeros for an Integer k >= 0,
// the text itself for a negative Integer, "0" otherwise. k is capped at kMaxDecimals.
QString DecimalPattern(const QString &fformat);

// The grouped display pattern: "," + DecimalPattern(fformat).
QString GroupedPattern(const QString &fformat);

// Most decimals a decimal pattern asks for: enough to show every digit a double can hold,
// while a huge FFormat cannot ask for a pattern of gigabytes.
inline constexpr int kMaxDecimals = 340;

}  // namespace corvanta
