#include "sheet/xlsreader.h"

#include "sheet/ole2storage.h"
#include "sheet/workbook.h"
#include "sheet/xlsglobals.h"
#include "sheet/xlssheetreader.h"

#include <QFile>
#include <QFileInfo>

namespace corvanta {

bool XlsReader::read(const QString &path, Workbook &book)
{
    const QFileInfo info(path);
    if (path.isEmpty() || !info.exists() || !info.isFile()) {
        m_error = InvalidFileNameMessage(path);
        m_detail = QStringLiteral("%1: no such file").arg(path);
        return false;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        m_error = InvalidFileNameMessage(path);
        m_detail = QStringLiteral("%1: %2").arg(path, file.errorString());
        return false;
    }
    if (file.size() > kMaxWorkbookFileSize) {
        m_error = InvalidStreamMessage();
        m_detail = QStringLiteral("%1: file too large").arg(path);
        return false;
    }
    const QByteArray bytes = file.readAll();
    QByteArray stream;
    if (ReadWorkbookStream(bytes, &stream, &m_detail) != Ole2Status::Ok) {
        m_error = InvalidStreamMessage();
        m_detail = path + QStringLiteral(": ") + m_detail;
        return false;
    }
    return readStream(stream, book);
}

bool XlsReader::readStream(const QByteArray &stream, Workbook &book)
{
    book.clear();
    XlsGlobals globals;
    bool ok = ReadXlsGlobals(stream, &globals, &m_detail);
    if (ok) {
        book.palette() = globals.palette;
        for (const XlsSheetEntry &entry : globals.sheets)
            book.addSheet(entry.name);
        for (int i = 0; ok && i < int(globals.sheets.size()); ++i)
            ok = ReadXlsSheet(stream, globals, i, *book.sheet(i), &m_detail);
        book.setActiveSheet(globals.activeSheet);
    }
    if (!ok) {
        book.clear();
        m_error = InvalidStreamMessage();
        return false;
    }
    m_error.clear();
    m_detail.clear();
    return true;
}

}  // namespace corvanta
