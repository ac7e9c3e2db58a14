#include "import/similarity.h"

#include "common/gbk.h"

#include <QRegularExpression>

#include <array>
#include <bitset>

namespace corvanta {

namespace {

QByteArray gbk(const char16_t *text)
{
    return toGbk(QString::fromUtf16(text));
}

// A lead byte of a double-byte GBK character, as code page 936 defines them.
bool isLeadByte(char byte)
{
    const auto b = static_cast<unsigned char>(byte);
    return b >= 0x81 && b <= 0xFE;
}

// Replaces every occurrence of the character from by to, stepping over double-byte characters
// so that a match never starts at a trail byte.
QByteArray replaceCharacter(const QByteArray &text, const QByteArray &from, const QByteArray &to)
{
    QByteArray out;
    out.reserve(text.size());
    qsizetype i = 0;
    while (i < text.size()) {
        if (QByteArrayView(text).sliced(i).startsWith(from)) {
            out.append(to);
            i += from.size();
            continue;
        }
        const qsizetype length = isLeadByte(text[i]) && i + 1 < text.size() ? 2 : 1;
        out.append(text.mid(i, length));
        i += length;
    }
    return out;
}

// Whole-name synonyms: the older names of three balance-sheet items.
QByteArray applySynonym(const QByteArray &name)
{
    static const std::array<std::pair<QByteArray, QByteArray>, 3> synonyms = {{
        {gbk(u"预收账款"), gbk(u"预收款项")},
        {gbk(u"预付账款"), gbk(u"预付款项")},
        {gbk(u"预计非流动负债"), gbk(u"预计负债")},
    }};
    for (const auto &[from, to] : synonyms) {
        if (name == from)
            return to;
    }
    return name;
}

}  // namespace

QByteArray StripBracketedBytes(const QByteArray &s)
{
    static const QByteArray fullOpen = gbk(u"（");
    static const QByteArray fullClose = gbk(u"）");
    QByteArray open = fullOpen;
    QByteArray close = fullClose;
    qsizetype p = s.indexOf(open);
    if (p < 0) {
        open = QByteArrayLiteral("(");
        close = QByteArrayLiteral(")");
        p = s.indexOf(open);
    }
    if (p < 0)
        return s;
    const qsizetype q = s.indexOf(close, p + open.size());
    if (q < 0)
        return s;
    return s.left(p) + s.mid(q + close.size());
}

QString StripBracketed(const QString &s)
{
    return fromGbk(StripBracketedBytes(toGbk(s)));
}

QString RemoveBlanks(const QString &name)
{
    QString out;
    out.reserve(name.size());
    for (const QChar c : name) {
        if (!c.isSpace())
            out.append(c);
    }
    return out;
}

QString RemoveLeadingBracketedNumber(const QString &name)
{
    static const QRegularExpression number(QStringLiteral("^[（(](?:[一二三四五六七八九十]{1,3}|[0-9０-９]{1,3})[）)]"));
    const QRegularExpressionMatch match = number.match(name);
    return match.hasMatch() ? name.mid(match.capturedLength()) : name;
}

QByteArray NormaliseItemName(const QString &name)
{
    static const std::array<std::pair<QByteArray, QByteArray>, 6> replacements = {{
        {QByteArrayLiteral(":"), QByteArray()},
        {gbk(u"："), QByteArray()},
        {gbk(u"帐"), gbk(u"账")},
        {gbk(u"它"), gbk(u"他")},
        {gbk(u"、"), QByteArray()},
        {QByteArrayLiteral("."), QByteArray()},
    }};
    QByteArray bytes = StripBracketedBytes(toGbk(RemoveLeadingBracketedNumber(RemoveBlanks(name))));
    for (const auto &[from, to] : replacements)
        bytes = replaceCharacter(bytes, from, to);
    return applySynonym(bytes);
}

namespace {

unsigned byteAt(const QByteArray &text, qsizetype i)
{
    return static_cast<unsigned char>(text[i]);
}

// The bytes and adjacent byte pairs of a long text: a plain byte search for a one- or two-byte
// character in linear time, so that long names cost no more than their length.
class BytePresence
{
public:
    explicit BytePresence(const QByteArray &text)
    {
        for (qsizetype i = 0; i < text.size(); ++i) {
            mBytes.set(byteAt(text, i));
            if (i + 1 < text.size())
                mPairs.set(byteAt(text, i) << 8 | byteAt(text, i + 1));
        }
    }
    bool contains(unsigned byte) const { return mBytes.test(byte); }
    bool contains(unsigned lead, unsigned trail) const { return mPairs.test(lead << 8 | trail); }

private:
    std::bitset<256> mBytes;
    std::bitset<65536> mPairs;
};

// The same search over a short text, where a scan costs less than building the sets.
class ShortText
{
public:
    explicit ShortText(const QByteArray &text) : mText(text) {}
    bool contains(unsigned byte) const { return mText.contains(char(byte)); }
    bool contains(unsigned lead, unsigned trail) const
    {
        for (qsizetype i = 0; i + 1 < mText.size(); ++i) {
            if (byteAt(mText, i) == lead && byteAt(mText, i + 1) == trail)
                return true;
        }
        return false;
    }

private:
    const QByteArray &mText;
};

constexpr qsizetype kShortText = 96;

// The walk counts a byte below 0x7F as a character of its own and any other byte as the lead
// of a two-byte character; a lead byte at the very end pairs with a zero byte and is never
// found. The search in b is a plain byte search, so a character may be found across two of b's.
template <typename Search>
double foundRatio(const QByteArray &a, const Search &inB)
{
    int characters = 0;
    int found = 0;
    qsizetype i = 0;
    while (i < a.size()) {
        const unsigned lead = byteAt(a, i);
        ++characters;
        if (lead < 0x7F) {
            found += inB.contains(lead) ? 1 : 0;
            i += 1;
        } else {
            found += i + 1 < a.size() && inB.contains(lead, byteAt(a, i + 1)) ? 1 : 0;
            i += 2;
        }
    }
    return characters == 0 ? 0.0 : double(found) / double(characters);
}

}  // namespace

unsigned DirectionWords(const QByteArray &name)
{
    static const std::array<QByteArray, 4> words = {gbk(u"初"), gbk(u"末"), gbk(u"出"), gbk(u"入")};
    unsigned mask = 0;
    for (std::size_t i = 0; i < words.size(); ++i) {
        if (name.contains(words[i]))
            mask |= 1u << i;
    }
    return mask;
}

double ItemCoverage(const QByteArray &a, const QByteArray &b, bool directionBonus)
{
    double ratio = b.size() <= kShortText ? foundRatio(a, ShortText(b)) : foundRatio(a, BytePresence(b));
    if (a.isEmpty())
        return 0.0;
    if (ratio < 0.99 && directionBonus)
        ratio += 0.01;
    return ratio;
}

double ItemCoverage(const QByteArray &a, const QByteArray &b)
{
    return ItemCoverage(a, b, (DirectionWords(a) & DirectionWords(b)) != 0);
}

double ItemSimilarity(const QString &a, const QString &b)
{
    const QByteArray na = NormaliseItemName(a);
    const QByteArray nb = NormaliseItemName(b);
    return (ItemCoverage(na, nb) + ItemCoverage(nb, na)) / 2.0;
}

}  // namespace corvanta
