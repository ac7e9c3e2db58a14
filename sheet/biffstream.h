#pragma once
// The record layer of a BIFF8 stream: records (id, data) with their CONTINUE records, and
// reading of Unicode strings that may run on from one record into the next.

#include "sheet/bytereader.h"

#include <QByteArray>
#include <QString>
#include <vector>

namespace corvanta {

struct BiffRecord
{
    quint16 id = 0;
    qsizetype offset = 0;               // stream offset of the record header
    std::vector<QByteArrayView> parts;  // the record's data, then each CONTINUE's data

    ByteReader data() const { return ByteReader(parts[0].data(), parts[0].size()); }
    // The record's data with its CONTINUE records' data run on (for records whose data just
    // continues: formulas with large array constants, names).
    QByteArray joined() const;
};

class BiffStream
{
public:
    explicit BiffStream(const QByteArray &stream) : m_stream(stream) {}

    void seek(qsizetype offset) { m_pos = offset; }
    qsizetype position() const { return m_pos; }  // just past the last record read
    // The next record with its CONTINUE records; false at the end of the stream or when a
    // record runs past it (then failed() is set).
    bool next(BiffRecord *record);
    bool failed() const { return m_failed; }

private:
    const QByteArray &m_stream;
    qsizetype m_pos = 0;
    bool m_failed = false;
};

// Reads across the parts of a record. Where a string's characters cross into the next
// part, that part starts with a new option byte (its characters may switch between 8 and
// 16 bits); other data simply runs on.
class ContinuedReader
{
public:
    explicit ContinuedReader(const BiffRecord &record) : m_parts(record.parts) {}

    quint8 u8();
    quint16 u16();
    quint32 u32();
    void skip(quint64 n);
    // XLUnicodeString: 16-bit length (or 8-bit when shortLength), options, characters, and
    // the rich-text runs and phonetic block, which are skipped.
    QString unicodeString(bool shortLength = false);
    // XLUnicodeStringNoCch: the option byte and count characters (the count stood before).
    QString unicodeChars(quint32 count);
    bool failed() const { return m_failed; }
    bool atEnd() const;

private:
    bool nextPart();
    QString characters(quint32 count, bool wide);

    const std::vector<QByteArrayView> &m_parts;
    size_t m_part = 0;
    qsizetype m_pos = 0;
    bool m_failed = false;
};

}  // namespace corvanta
