#include "sfntfont.h"

#include <QtEndian>

#include <algorithm>

namespace cjkfont {

namespace {

constexpr quint32 kCollectionTag = 0x74746366;  // "ttcf"
constexpr quint32 kChecksumMagic = 0xB1B0AFBA;
constexpr int kHeadAdjustmentOffset = 8;

bool readFace(const QByteArray &file, qsizetype at, SfntFace *face, QString *error)
{
    if (at < 0 || at + 12 > file.size()) {
        *error = QStringLiteral("font directory outside the file");
        return false;
    }
    face->sfntVersion = U32(file, at);
    const int count = U16(file, at + 4);
    if (at + 12 + qsizetype(count) * 16 > file.size()) {
        *error = QStringLiteral("table records outside the file");
        return false;
    }
    for (int i = 0; i < count; ++i) {
        const qsizetype record = at + 12 + qsizetype(i) * 16;
        const quint32 offset = U32(file, record + 8);
        const quint32 length = U32(file, record + 12);
        if (qsizetype(offset) + qsizetype(length) > file.size()) {
            *error = QStringLiteral("table %1 outside the file").arg(QString::fromLatin1(file.mid(record, 4)));
            return false;
        }
        face->tables[file.mid(record, 4)] = file.mid(offset, length);
    }
    return true;
}

quint32 checksum(const QByteArray &data)
{
    quint32 sum = 0;
    for (qsizetype i = 0; i < data.size(); i += 4) {
        quint32 word = 0;
        for (int k = 0; k < 4; ++k)
            word = (word << 8) | (i + k < data.size() ? quint8(data[i + k]) : 0);
        sum += word;
    }
    return sum;
}

}  // namespace

quint16 U16(const QByteArray &data, qsizetype at)
{
    return qFromBigEndian<quint16>(reinterpret_cast<const uchar *>(data.constData() + at));
}

quint32 U32(const QByteArray &data, qsizetype at)
{
    return qFromBigEndian<quint32>(reinterpret_cast<const uchar *>(data.constData() + at));
}

void PutU16(QByteArray &data, quint16 value)
{
    data.append(char(value >> 8)).append(char(value));
}

void PutU32(QByteArray &data, quint32 value)
{
    PutU16(data, quint16(value >> 16));
    PutU16(data, quint16(value));
}

bool ReadFaces(const QByteArray &file, std::vector<SfntFace> *faces, QString *error)
{
    faces->clear();
    if (file.size() < 12) {
        *error = QStringLiteral("too short for a font");
        return false;
    }
    if (U32(file, 0) != kCollectionTag) {
        faces->emplace_back();
        return readFace(file, 0, &faces->back(), error);
    }
    const quint32 count = U32(file, 8);
    if (12 + qsizetype(count) * 4 > file.size()) {
        *error = QStringLiteral("collection header outside the file");
        return false;
    }
    for (quint32 i = 0; i < count; ++i) {
        faces->emplace_back();
        if (!readFace(file, U32(file, 12 + qsizetype(i) * 4), &faces->back(), error))
            return false;
    }
    return true;
}

QByteArray WriteFont(const SfntFace &face)
{
    const quint16 count = quint16(face.tables.size());
    quint16 power = 1;
    quint16 log2 = 0;
    while (power * 2 <= count) {
        power *= 2;
        ++log2;
    }
    QByteArray out;
    PutU32(out, face.sfntVersion);
    PutU16(out, count);
    PutU16(out, quint16(power * 16));
    PutU16(out, log2);
    PutU16(out, quint16(count * 16 - power * 16));
    qsizetype offset = 12 + qsizetype(count) * 16;
    QByteArray body;
    qsizetype headAt = -1;
    for (const auto &[tag, data] : face.tables) {  // std::map keeps the tags sorted, as required
        QByteArray table = data;
        if (tag == "head" && table.size() >= kHeadAdjustmentOffset + 4) {
            table.replace(kHeadAdjustmentOffset, 4, QByteArray(4, '\0'));
            headAt = offset + body.size() + kHeadAdjustmentOffset;
        }
        out.append(tag);
        PutU32(out, checksum(table));
        PutU32(out, quint32(offset + body.size()));
        PutU32(out, quint32(table.size()));
        body.append(table);
        body.append(QByteArray((4 - table.size() % 4) % 4, '\0'));
    }
    out.append(body);
    if (headAt >= 0)
        qToBigEndian<quint32>(kChecksumMagic - checksum(out), out.data() + headAt);
    return out;
}

}  // namespace cjkfont
