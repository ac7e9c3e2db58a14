#pragma once
// The code page 936 mapping as lookup tables, built once from iconv's "CP936" converter.

#include <QtGlobal>

#include <array>

namespace corvanta {

class GbkTables
{
public:
    static const GbkTables &instance();

    // GBK code of a BMP character: 0 when GBK cannot hold it; a value up to 0xFF is one byte,
    // a larger one the two bytes lead * 256 + trail.
    quint16 encode(char16_t c) const { return mEncode[c]; }
    // The character of a non-ASCII single byte (only 0x80, the euro sign), else 0.
    char16_t decodeSingle(uchar b) const { return mSingle[b]; }
    // The character of a double-byte code, else 0.
    char16_t decodePair(uchar lead, uchar trail) const { return mPair[lead * 256 + trail]; }

private:
    GbkTables();
    void buildEncode();
    void buildDecode();

    std::array<quint16, 65536> mEncode{};
    std::array<char16_t, 256> mSingle{};
    std::array<char16_t, 65536> mPair{};
};

}  // namespace corvanta
