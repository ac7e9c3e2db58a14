#pragma once
// Appends BIFF8 records (id, length, data) to a stream and encodes BIFF8 strings.

#include <QByteArray>
#include <QString>

namespace corvanta {

class XlsRecordWriter
{
public:
    // A record; data longer than a record holds runs on in CONTINUE records.
    void record(quint16 id, const QByteArray &data);
    QByteArray &bytes() { return m_bytes; }
    qsizetype size() const { return m_bytes.size(); }

    // XLUnicodeString: length (8-bit when shortLength, else 16-bit), option byte and the
    // characters, 8-bit when all of them fit, else UTF-16.
    static QByteArray unicodeString(const QString &text, bool shortLength);
    static bool fitsCompressed(const QString &text);

private:
    QByteArray m_bytes;
};

}  // namespace corvanta
