/*
 * Reads little-endian integers, doubles and byte runs from a borrowed byte range through a cursor.
 * Every read checks its length first; a short read gives zero or an empty array and sets a sticky
 * failed flag. The reader does not own the bytes, which must outlive it.
 */
#pragma once
// Bounds-checked little-endian reads from a byte range: a read past the end gives 0 and sets
// failed(), so parsers check once after a group of reads instead of before each one.

#include <QByteArray>
#include <QtEndian>
#include <cstring>

namespace corvanta {

class ByteReader
{
public:
    ByteReader() = default;
    ByteReader(const char *data, qsizetype size) : m_data(data), m_size(size) {}
    explicit ByteReader(const QByteArray &bytes) : m_data(bytes.constData()), m_size(bytes.size()) {}

    qsizetype size() const { return m_size; }
    qsizetype pos() const { return m_pos; }
    qsizetype remaining() const { return m_size - m_pos; }
    bool atEnd() const { return m_pos >= m_size; }
    bool failed() const { return m_failed; }
    void fail() { m_failed = true; }
    const char *data() const { return m_data; }

    // Written as n <= m_size - m_pos, not m_pos + n <= m_size, so a huge n cannot overflow; a
    // negative n is never available.
    bool has(qsizetype n) const { return n >= 0 && n <= m_size - m_pos; }
    void seek(qsizetype pos)
    {
        // A bad position fails and leaves the cursor where it was.
        if (pos < 0 || pos > m_size)
            m_failed = true;
        else
            m_pos = pos;
    }
    // An overlong skip seeks to -1, which fails without moving the cursor.
    void skip(qsizetype n) { seek(has(n) ? m_pos + n : -1); }

    quint8 u8() { return read<quint8>(); }
    quint16 u16() { return read<quint16>(); }
    quint32 u32() { return read<quint32>(); }
    qint16 i16() { return qint16(read<quint16>()); }
    // Reads the 8 bytes as an integer and copies its bits into a double, which avoids type-punning
    // through a cast.
    double f64()
    {
        const quint64 bits = read<quint64>();
        double d;
        std::memcpy(&d, &bits, sizeof d);
        return d;
    }
    QByteArray bytes(qsizetype n)
    {
        if (!has(n)) {
            m_failed = true;
            return QByteArray();
        }
        QByteArray out(m_data + m_pos, n);
        m_pos += n;
        return out;
    }

private:
    template <typename T>
    T read()
    {
        if (!has(qsizetype(sizeof(T)))) {
            m_failed = true;
            // The cursor jumps to the end, so every read after a short one also fails instead of
            // picking up misaligned bytes.
            m_pos = m_size;
            return T(0);
        }
        const T v = qFromLittleEndian<T>(m_data + m_pos);
        m_pos += qsizetype(sizeof(T));
        return v;
    }

    const char *m_data = nullptr;
    qsizetype m_size = 0;
    qsizetype m_pos = 0;
    bool m_failed = false;
};

}  // namespace corvanta
