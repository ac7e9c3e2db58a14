#pragma once
// The regional separators used to format and parse numbers: kept in this one place.

#include <QChar>

namespace corvanta {

inline constexpr QChar kDecimalSeparator = QLatin1Char('.');
inline constexpr QChar kThousandSeparator = QLatin1Char(',');

}  // namespace corvanta
