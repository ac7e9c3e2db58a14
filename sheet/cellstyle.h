#pragma once
// The part of a cell's format that the program reads and writes: background colour and
// number format.

#include <QString>

namespace corvanta {

// Colour indexes are those of the Excel 97 palette as BIFF stores them: 0 black, 1 white,
// 2 red, 3 bright green (0, 255, 0), 8 to 63 the 56 palette entries; 64 is "automatic",
// which for a background means no fill (shown white).
inline constexpr int kNoFill = 64;

struct CellStyle
{
    int background = kNoFill;              // palette index of a solid fill, kNoFill for none
    QString numberFormat = QStringLiteral("General");  // Excel format code ("0.00", "0%", ...)

    bool isDefault() const
    {
        return background == kNoFill && numberFormat.size() == 7 && numberFormat == QLatin1String("General");
    }
    bool operator==(const CellStyle &other) const = default;
};

}  // namespace corvanta
