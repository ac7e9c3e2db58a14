#pragma once
// Reads an Excel 97-2003 (BIFF8) workbook file into a Workbook. Every read is bounds-checked,
// and the file as a whole is bounded too: sizes in the file never drive an allocation beyond
// the stream's own size, and no part of the stream is read as the cells of two sheets.

#include "sheet/workbook.h"

#include <QByteArray>
#include <QString>

namespace corvanta {

struct XlsGlobals;

class XlsReader
{
public:
    // Fills book (emptied first) from the file. False with errorString() "非法的文件名 %s"
    // when the file is missing, "非法的流格式" when it is no BIFF8 workbook, a message naming
    // the file and the reason when it goes beyond what is read here.
    bool read(const QString &path, Workbook &book, const LoadProgress &progress = {});
    // The same from the bytes of a "Workbook" stream already taken out of its container.
    bool readStream(const QByteArray &stream, Workbook &book, const LoadProgress &progress = {});
    QString errorString() const { return m_error; }
    // How many formulas of the workbook read last hold no result (the file stored none).
    qint64 formulasWithoutResult() const { return m_withoutResult; }
    // Why the stream was refused, for diagnostics (English, not shown to users).
    QString detail() const { return m_detail; }

private:
    bool refuse(Workbook &book, const QString &reason);
    static void readNames(const XlsGlobals &globals, Workbook &book);

    QString m_path;
    qint64 m_withoutResult = 0;
    QString m_error;
    QString m_detail;
};

// The message for a workbook beyond a bound: "工作簿“path”无法打开：reason".
QString WorkbookLimitMessage(const QString &path, const QString &reason);

}  // namespace corvanta
