/*
 * Builds a byte array by appending little-endian values. patchU16 and patchU32 overwrite bytes
 * already written, so a length or offset can be written as a placeholder and filled in once it is
 * known.
 */
#pragma once
// Little-endian writes appended to a byte array.

#include <QByteArray>
#include <QtEndian>
#include <cstring>

namespace corvanta {

class ByteWriter
{
public:
    QByteArray &bytes() { return m_bytes; }
    const QByteArray &bytes() const { return m_bytes; }
    qsizetype size() const { return m_bytes.size(); }

    void u8(quint8 v) { m_bytes.append(char(v)); }
    void u16(quint16 v) { append(qToLittleEndian(v)); }
    void u32(quint32 v) { append(qToLittleEndian(v)); }
    void f64(double v)
    {
        quint64 bits;
        std::memcpy(&bits, &v, sizeof bits);
        append(qToLittleEndian(bits));
    }
    void raw(const QByteArray &b) { m_bytes.append(b); }
    // at must point at bytes already appended (2 here, 4 for patchU32); nothing checks the range.
    void patchU16(qsizetype at, quint16 v) { qToLittleEndian(v, m_bytes.data() + at); }
    void patchU32(qsizetype at, quint32 v) { qToLittleEndian(v, m_bytes.data() + at); }

private:
    template <typename T>
    void append(T v)
    {
        // v is already in little-endian order here, so its bytes are copied as they lie in memory.
        m_bytes.append(reinterpret_cast<const char *>(&v), sizeof v);
    }

    QByteArray m_bytes;
};

}  // namespace corvanta
