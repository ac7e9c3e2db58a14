#pragma once
// The colour palette of a workbook: the 56 colours of Excel 97's default palette unless the
// file brings its own (PALETTE record), addressed by BIFF colour index.

#include <QRgb>
#include <array>

namespace corvanta {

class Palette
{
public:
    Palette();  // Excel 97's default palette

    // Colour of a BIFF colour index: 0-7 the fixed colours (black, white, red, green, blue,
    // yellow, magenta, cyan), 8-63 the palette entries; any other index gives white.
    QRgb color(int index) const;
    void setColor(int index, QRgb rgb);  // 8-63 only; other indexes are ignored
    bool isDefault() const;

    static QRgb defaultColor(int index);

private:
    std::array<QRgb, 56> m_colors;
};

}  // namespace corvanta
