/*
 * Builds a buffer of records, each a 4-byte header of id and length followed by its data, while
 * unicodeString() encodes text that callers then pass in as record data.
 */
#include "sheet/xlsrecordwriter.h"

#include "sheet/biffrecords.h"
#include "sheet/bytewriter.h"

namespace corvanta {

void XlsRecordWriter::record(quint16 id, const QByteArray &data)
{
    // Data beyond a record's room runs on in CONTINUE records.
    qsizetype at = 0;
    // The do-while writes one record even for empty data, so an EOF still gets its header; data of
    // 2*kMaxRecordData+1 bytes gives the id record and two CONTINUE records, the last holding 1
    // byte.
    do {
        const qsizetype n = std::min<qsizetype>(data.size() - at, biff::kMaxRecordData);
        ByteWriter w;
        w.u16(at == 0 ? id : quint16(biff::kContinue));
        w.u16(quint16(n));
        m_bytes.append(w.bytes());
        m_bytes.append(data.constData() + at, n);
        at += n;
    } while (at < data.size());
}

bool XlsRecordWriter::fitsCompressed(const QString &text)
{
    for (QChar c : text) {
        if (c.unicode() > 0xFF)
            return false;
    }
    return true;
}

QByteArray XlsRecordWriter::unicodeString(const QString &text, bool shortLength)
{
    ByteWriter w;
    if (shortLength)
        w.u8(quint8(text.size()));
    else
        w.u16(quint16(text.size()));
    const bool compressed = fitsCompressed(text);
    w.u8(compressed ? 0 : 1);
    for (QChar c : text) {
        if (compressed)
            w.u8(quint8(c.unicode()));
        else
            w.u16(c.unicode());
    }
    return w.bytes();
}

}  // namespace corvanta
