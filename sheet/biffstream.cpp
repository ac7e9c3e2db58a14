/*
 * Splits a BIFF8 stream into records and reads data that spans a record and its CONTINUE records.
 * BiffStream::next collects each record's data, and that of every CONTINUE record right after it,
 * as views into the stream without copying. ContinuedReader walks those views in order. Its string
 * reading takes a fresh option byte whenever characters cross into the next part. Both classes
 * keep a failed flag; once it is set, next returns false and reads return zero.
 */
#include "sheet/biffstream.h"

#include "sheet/biffrecords.h"

namespace corvanta {

bool BiffStream::next(BiffRecord *record)
{
    // An id and a length take four bytes; fewer left means the end of the stream.
    if (m_failed || m_pos + 4 > m_stream.size())
        return false;
    ByteReader in(m_stream);
    in.seek(m_pos);
    record->id = in.u16();
    record->offset = m_pos;
    record->parts.clear();
    // Each turn takes one block of data: the record's own first, then one for each following
    // CONTINUE record, whose id was consumed at the end of the previous turn.
    for (bool first = true;; first = false) {
        const quint16 length = in.u16();
        if (!in.has(length)) {
            m_failed = true;  // a record longer than its stream
            return false;
        }
        // The part is a view of the stream's bytes, so the stream must outlive the record.
        record->parts.emplace_back(m_stream.constData() + in.pos(), length);
        in.skip(length);
        // m_pos moves past each part as it is taken, so after the loop it stands at the next
        // record's header.
        m_pos = in.pos();
        (void)first;
        if (!in.has(4))
            break;
        // Peeks at the next id without consuming it, so a record that is not a CONTINUE is left
        // for the next call.
        const quint16 nextId = qFromLittleEndian<quint16>(m_stream.constData() + m_pos);
        if (nextId != biff::kContinue)
            break;
        // Consumes the CONTINUE id; the loop's next turn reads its length.
        in.u16();
    }
    return true;
}

QByteArray BiffRecord::joined() const
{
    QByteArray out;
    for (const QByteArrayView &p : parts)
        out.append(p.data(), p.size());
    return out;
}

bool ContinuedReader::nextPart()
{
    // Running out of parts sets the failed flag, which turns every later read into 0.
    if (m_part + 1 >= m_parts.size()) {
        m_failed = true;
        return false;
    }
    ++m_part;
    m_pos = 0;
    return true;
}

bool ContinuedReader::atEnd() const
{
    // A position at the end of an earlier part is not the end, because more data follows in the
    // next part.
    return m_part >= m_parts.size() || (m_part + 1 == m_parts.size() && m_pos >= m_parts[m_part].size());
}

quint8 ContinuedReader::u8()
{
    // Loops so that empty parts are stepped over.
    while (!m_failed && m_pos >= m_parts[m_part].size()) {
        if (!nextPart())
            return 0;
    }
    if (m_failed)
        return 0;
    return quint8(m_parts[m_part][m_pos++]);
}

quint16 ContinuedReader::u16()
{
    // The low byte is read first, in a separate statement, so the two u8 calls run in order even
    // when the value straddles two parts.
    const quint16 lo = u8();
    return quint16(lo | (u8() << 8));
}

quint32 ContinuedReader::u32()
{
    const quint32 lo = u16();
    return lo | (quint32(u16()) << 16);
}

void ContinuedReader::skip(quint64 n)
{
    while (!m_failed && n > 0) {
        // Bytes left in the current part; a longer skip moves to the next part and goes on there,
        // and fails if no part remains.
        const quint64 here = quint64(m_parts[m_part].size() - m_pos);
        if (n <= here) {
            m_pos += qsizetype(n);
            return;
        }
        n -= here;
        m_pos = m_parts[m_part].size();
        nextPart();
    }
}

QString ContinuedReader::characters(quint32 count, bool wide)
{
    QString s;
    // Never reserve more than the data can hold.
    s.reserve(qsizetype(std::min<quint32>(count, 65535)));
    while (!m_failed && count > 0) {
        // The option byte is re-read only at a part boundary inside the characters. Its low bit
        // picks 16-bit characters for the rest of the string. Example: 10 characters with 6 in the
        // first part read 6, then the option byte, then 4 more.
        if (m_pos >= m_parts[m_part].size()) {
            if (!nextPart())
                break;
            wide = u8() & 0x01;  // the option byte of a continued string
            continue;
        }
        s += QChar(wide ? u16() : u8());
        --count;
    }
    return s;
}

QString ContinuedReader::unicodeChars(quint32 count)
{
    const quint8 options = u8();
    return characters(count, options & 0x01);
}

QString ContinuedReader::unicodeString(bool shortLength)
{
    // The header fields are read in their stored order: count, option byte, run count when bit
    // 0x08 is set, phonetic size when bit 0x04 is set.
    const quint32 count = shortLength ? u8() : u16();
    const quint8 options = u8();
    const quint32 runs = (options & 0x08) ? u16() : 0;
    const quint32 phonetic = (options & 0x04) ? u32() : 0;
    const QString s = characters(count, options & 0x01);
    // Each rich-text run takes 4 bytes. The runs and the phonetic block follow the characters and
    // are skipped, so the reader stands after the whole string.
    skip(quint64(runs) * 4);
    skip(phonetic);
    return s;
}

}  // namespace corvanta
