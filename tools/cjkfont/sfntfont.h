#pragma once
// The tables of an OpenType font (one face of a font collection, or a font file of its own) and
// writing them as a font file of its own.

#include <QByteArray>
#include <QString>

#include <map>
#include <vector>

namespace cjkfont {

struct SfntFace {
    quint32 sfntVersion = 0;                  // 0x00010000 (TrueType outlines) or 'OTTO' (CFF)
    std::map<QByteArray, QByteArray> tables;  // by four-letter tag
};

// Every face of a collection ("ttcf") or the one face of a font file; false with *error when
// the bytes are no such file or a table lies outside them.
bool ReadFaces(const QByteArray &file, std::vector<SfntFace> *faces, QString *error);

// A font file holding the face's tables, with table checksums and the head table's checksum
// adjustment computed.
QByteArray WriteFont(const SfntFace &face);

// Big-endian helpers shared by the table readers and writers.
quint16 U16(const QByteArray &data, qsizetype at);
quint32 U32(const QByteArray &data, qsizetype at);
void PutU16(QByteArray &data, quint16 value);
void PutU32(QByteArray &data, quint32 value);

}  // namespace cjkfont
