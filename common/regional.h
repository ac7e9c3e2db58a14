#pragma once
// The regional separators used to format and parse numbers: kept in this one place.
// There is no regional setting to read here, so these are the fallback "." and ",".
// Numbers written into generated SQL and script statements carry kDecimalSeparator too.

#include <QChar>

namespace corvanta {

inline constexpr QChar kDecimalSeparator = QLatin1Char('.');
inline constexpr QChar kThousandSeparator = QLatin1Char(',');

}  // namespace corvanta
