#pragma once
// Reads an Excel 97-2003 (BIFF8) workbook file into a Workbook. Every read is bounds-checked;
// sizes in the file never drive an allocation beyond the stream's own size.

#include <QByteArray>
#include <QString>

namespace corvanta {

class Workbook;

class XlsReader
{
public:
    // Fills book (emptied first) from the file. False with errorString() "非法的文件名 %s"
    // when the file is missing, "非法的流格式" when it is no BIFF8 workbook.
    bool read(const QString &path, Workbook &book);
    // The same from the bytes of a "Workbook" stream already taken out of its container.
    bool readStream(const QByteArray &stream, Workbook &book);
    QString errorString() const { return m_error; }
    // Why the stream was refused, for diagnostics (English, not shown to users).
    QString detail() const { return m_detail; }

private:
    QString m_error;
    QString m_detail;
};

}  // namespace corvanta
