#pragma once
// Number patterns ("0", ".", "," and literal characters), the decimal pattern of an FFormat
// text, and the general number format.

#include <QString>

namespace corvanta {

// Formats value with a number pattern, rounding half away from zero as the number reads in decimal.
QString FormatNumber(double value, const QString &pattern);

// General number format: at most 15 significant digits, fixed or scientific (9E-5, 1.5E20).
QString FormatGeneral(double value);

// Decimal pattern of a variable's FFormat text: "0." + k zeros for an Integer k >= 0,
// the text itself for a negative Integer, "0" otherwise.
QString DecimalPattern(const QString &fformat);

// The grouped display pattern: "," + DecimalPattern(fformat).
QString GroupedPattern(const QString &fformat);

}  // namespace corvanta
