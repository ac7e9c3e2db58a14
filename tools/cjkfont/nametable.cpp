#include "nametable.h"

#include "sfntfont.h"

namespace cjkfont {

namespace {

constexpr quint16 kWindows = 3, kUnicodeBmp = 1, kEnglishUs = 0x409;

QString utf16be(const QByteArray &bytes)
{
    QString text;
    for (qsizetype i = 0; i + 1 < bytes.size(); i += 2)
        text.append(QChar(quint16(quint8(bytes[i]) << 8 | quint8(bytes[i + 1]))));
    return text;
}

}  // namespace

QString ReadName(const QByteArray &name, NameId id)
{
    if (name.size() < 6)
        return QString();
    const int count = U16(name, 2);
    const qsizetype strings = U16(name, 4);
    for (int i = 0; i < count && 6 + (i + 1) * 12 <= name.size(); ++i) {
        const qsizetype at = 6 + qsizetype(i) * 12;
        if (U16(name, at) != kWindows || U16(name, at + 4) != kEnglishUs || U16(name, at + 6) != id)
            continue;
        const qsizetype from = strings + U16(name, at + 10);
        const qsizetype length = U16(name, at + 8);
        if (from + length <= name.size())
            return utf16be(name.mid(from, length));
    }
    return QString();
}

QByteArray WriteNameTable(const std::map<NameId, QString> &names)
{
    QByteArray records;
    QByteArray strings;
    for (const auto &[id, text] : names) {  // sorted by name id, as the format asks
        QByteArray encoded;
        for (const QChar ch : text)
            PutU16(encoded, ch.unicode());
        PutU16(records, kWindows);
        PutU16(records, kUnicodeBmp);
        PutU16(records, kEnglishUs);
        PutU16(records, id);
        PutU16(records, quint16(encoded.size()));
        PutU16(records, quint16(strings.size()));
        strings.append(encoded);
    }
    QByteArray table;
    PutU16(table, 0);
    PutU16(table, quint16(names.size()));
    PutU16(table, quint16(6 + records.size()));
    return table + records + strings;
}

}  // namespace cjkfont
