#include "common/gbk.h"

#include "common/gbktables.h"

#include <algorithm>
#include <cstring>

namespace corvanta {

namespace {

constexpr char kUnmappable = '?';
constexpr char16_t kUndecodable = u'\uFFFD';

// Calls f(code) for each character of text, a code of 0 standing for a character GBK cannot
// hold: non-BMP characters and lone surrogates included.
template<typename F>
void forEachGbkCode(QStringView text, F f)
{
    const GbkTables &tables = GbkTables::instance();
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            ++i;
        f(QChar::isSurrogate(c) ? quint16(0) : tables.encode(c));
    }
}

int codeLength(quint16 code)
{
    return code > 0xFF ? 2 : 1;
}

void appendCode(QByteArray &out, quint16 code)
{
    if (code == 0) {
        out.append(kUnmappable);
    } else if (code > 0xFF) {
        out.append(char(code >> 8));
        out.append(char(code & 0xFF));
    } else {
        out.append(char(code));
    }
}

}  // namespace

QByteArray toGbk(const QString &text)
{
    QByteArray out;
    out.reserve(text.size() * 2);
    forEachGbkCode(text, [&out](quint16 code) { appendCode(out, code); });
    return out;
}

QString fromGbk(const QByteArray &bytes)
{
    const GbkTables &tables = GbkTables::instance();
    QString out;
    out.reserve(bytes.size());
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const uchar b = uchar(bytes[i]);
        if (b < 0x80) {
            out.append(QChar(b));
            continue;
        }
        const char16_t single = tables.decodeSingle(b);
        if (single != 0) {
            out.append(QChar(single));
            continue;
        }
        const char16_t pair = i + 1 < bytes.size() ? tables.decodePair(b, uchar(bytes[i + 1])) : 0;
        if (pair != 0) {
            out.append(QChar(pair));
            ++i;
        } else {
            out.append(QChar(kUndecodable));
        }
    }
    return out;
}

int gbkLength(const QString &text)
{
    int length = 0;
    forEachGbkCode(text, [&length](quint16 code) { length += codeLength(code); });
    return length;
}

QString gbkLeft(const QString &text, int maxBytes)
{
    const GbkTables &tables = GbkTables::instance();
    int length = 0;
    qsizetype i = 0;
    while (i < text.size()) {
        const char16_t c = text[i].unicode();
        const bool pair =
            QChar::isHighSurrogate(c) && i + 1 < text.size() && text[i + 1].isLowSurrogate();
        const int bytes = QChar::isSurrogate(c) ? 1 : codeLength(tables.encode(c));
        if (length + bytes > maxBytes)
            break;
        length += bytes;
        i += pair ? 2 : 1;
    }
    return text.left(i);
}

int gbkCompare(const QString &a, const QString &b)
{
    const QByteArray x = toGbk(a);
    const QByteArray y = toGbk(b);
    const qsizetype common = std::min(x.size(), y.size());
    const int diff = common > 0 ? std::memcmp(x.constData(), y.constData(), size_t(common)) : 0;
    if (diff != 0)
        return diff < 0 ? -1 : 1;
    if (x.size() == y.size())
        return 0;
    return x.size() < y.size() ? -1 : 1;
}

int gbkIndexOf(const QString &haystack, const QString &needle, int fromByte)
{
    const QByteArray bytes = toGbk(haystack);
    if (fromByte < 0 || fromByte > bytes.size())
        return -1;
    return int(bytes.indexOf(toGbk(needle), fromByte));
}

bool gbkStartsWith(const QString &text, const QString &prefix, Qt::CaseSensitivity cs)
{
    if (cs == Qt::CaseInsensitive)
        return toGbk(text.toCaseFolded()).startsWith(toGbk(prefix.toCaseFolded()));
    return toGbk(text).startsWith(toGbk(prefix));
}

}  // namespace corvanta
