/*
 * Holds a workbook's 56 palette colours (BIFF indexes 8-63), starting from the table of defaults.
 * Indexes 0-7 always come from the fixed table and cannot be set. Every stored colour is forced
 * opaque, so comparisons with defaultColor match.
 */
#include "sheet/palette.h"

namespace corvanta {

namespace {

// Excel 97's default palette, colour indexes 8 to 63.
constexpr std::array<QRgb, 56> kDefaultPalette = {
    0x000000, 0xFFFFFF, 0xFF0000, 0x00FF00, 0x0000FF, 0xFFFF00, 0xFF00FF, 0x00FFFF,
    0x800000, 0x008000, 0x000080, 0x808000, 0x800080, 0x008080, 0xC0C0C0, 0x808080,
    0x9999FF, 0x993366, 0xFFFFCC, 0xCCFFFF, 0x660066, 0xFF8080, 0x0066CC, 0xCCCCFF,
    0x000080, 0xFF00FF, 0xFFFF00, 0x00FFFF, 0x800080, 0x800000, 0x008080, 0x0000FF,
    0x00CCFF, 0xCCFFFF, 0xCCFFCC, 0xFFFF99, 0x99CCFF, 0xFF99CC, 0xCC99FF, 0xFFCC99,
    0x3366FF, 0x33CCCC, 0x99CC00, 0xFFCC00, 0xFF9900, 0xFF6600, 0x666699, 0x969696,
    0x003366, 0x339966, 0x003300, 0x333300, 0x993300, 0x993366, 0x333399, 0x333333,
};

}  // namespace

Palette::Palette()
{
    // Index i of m_colors stands for BIFF index i + 8; the alpha byte is added because the table
    // holds RGB only.
    for (size_t i = 0; i < m_colors.size(); ++i)
        m_colors[i] = 0xFF000000u | kDefaultPalette[i];
}

QRgb Palette::defaultColor(int index)
{
    // Indexes 0-7 read the first eight table entries, which are the fixed colours the header
    // lists. Index 8 gives the same colour as index 0.
    if (index >= 0 && index < 8)
        return 0xFF000000u | kDefaultPalette[size_t(index)];
    if (index >= 8 && index < 64)
        return 0xFF000000u | kDefaultPalette[size_t(index - 8)];
    // Out-of-range indexes give opaque white rather than failing.
    return 0xFFFFFFFFu;
}

QRgb Palette::color(int index) const
{
    if (index >= 0 && index < 8)
        return defaultColor(index);
    if (index >= 8 && index < 64)
        return m_colors[size_t(index - 8)];
    return 0xFFFFFFFFu;
}

void Palette::setColor(int index, QRgb rgb)
{
    if (index >= 8 && index < 64)
        m_colors[size_t(index - 8)] = 0xFF000000u | rgb;
}

bool Palette::isDefault() const
{
    // True only while all 56 entries still match the defaults, for example when no PALETTE record
    // changed them.
    for (int i = 8; i < 64; ++i) {
        if (m_colors[size_t(i - 8)] != defaultColor(i))
            return false;
    }
    return true;
}

}  // namespace corvanta
