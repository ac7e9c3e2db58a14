#include "common/gbktables.h"

#include <iconv.h>

namespace corvanta {

namespace {

// One iconv descriptor, closed when the tables are built.
class Converter
{
public:
    Converter(const char *to, const char *from) : mCd(iconv_open(to, from)) {}
    ~Converter()
    {
        if (ok())
            iconv_close(mCd);
    }
    Converter(const Converter &) = delete;
    Converter &operator=(const Converter &) = delete;

    bool ok() const { return mCd != reinterpret_cast<iconv_t>(-1); }

    // Converts in whole; the count of output bytes, or -1 when iconv refuses any of it.
    int convert(const char *in, size_t inSize, char *out, size_t outSize) const
    {
        iconv(mCd, nullptr, nullptr, nullptr, nullptr);
        char *src = const_cast<char *>(in);
        char *dst = out;
        size_t outLeft = outSize;
        if (iconv(mCd, &src, &inSize, &dst, &outLeft) == size_t(-1) || inSize != 0)
            return -1;
        return int(outSize - outLeft);
    }

private:
    iconv_t mCd;
};

char16_t decodeUcs2(const char *out, int n)
{
    if (n != 2)
        return 0;
    return char16_t(uchar(out[0]) | (uchar(out[1]) << 8));
}

}  // namespace

const GbkTables &GbkTables::instance()
{
    static const GbkTables tables;
    return tables;
}

GbkTables::GbkTables()
{
    for (int c = 0; c < 0x80; ++c)
        mEncode[c] = quint16(c);
    buildEncode();
    buildDecode();
}

void GbkTables::buildEncode()
{
    const Converter cd("CP936", "UCS-2LE");
    if (!cd.ok())
        return;
    for (int c = 0x80; c < 0x10000; ++c) {
        if (c >= 0xD800 && c < 0xE000)
            continue;
        const char in[2] = {char(c & 0xFF), char(c >> 8)};
        char out[4];
        const int n = cd.convert(in, 2, out, sizeof out);
        if (n == 1 && uchar(out[0]) >= 0x80)
            mEncode[c] = uchar(out[0]);
        else if (n == 2)
            mEncode[c] = quint16(uchar(out[0]) << 8 | uchar(out[1]));
    }
}

void GbkTables::buildDecode()
{
    const Converter cd("UCS-2LE", "CP936");
    if (!cd.ok())
        return;
    char out[4];
    for (int b = 0x80; b < 0x100; ++b) {
        const char in[1] = {char(b)};
        mSingle[b] = decodeUcs2(out, cd.convert(in, 1, out, sizeof out));
    }
    for (int lead = 0x81; lead < 0xFF; ++lead) {
        if (mSingle[lead] != 0)
            continue;
        for (int trail = 0x40; trail < 0xFF; ++trail) {
            const char in[2] = {char(lead), char(trail)};
            mPair[lead * 256 + trail] = decodeUcs2(out, cd.convert(in, 2, out, sizeof out));
        }
    }
}

}  // namespace corvanta
