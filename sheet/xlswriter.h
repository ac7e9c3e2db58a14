#pragma once
// Writes a Workbook as an Excel 97-2003 (BIFF8) file: values, shared strings, formulas with
// their results (array formulas, array constants, names and functions of any Excel version
// among them), fills, number formats, hidden columns, merged ranges.

#include <QByteArray>
#include <QString>

namespace corvanta {

class Workbook;

class XlsWriter
{
public:
    // Writes through a temporary file in the target's folder renamed over path; on failure
    // the target is untouched and errorString() names the file and the reason (a formula the
    // format cannot hold is named by its cell: nothing is written in its place).
    bool write(const Workbook &book, const QString &path);
    // The BIFF8 "Workbook" stream alone; empty, with errorString(), when a formula cannot
    // be stored.
    QByteArray workbookStream(const Workbook &book);
    QString errorString() const { return m_error; }

private:
    QString m_error;
};

}  // namespace corvanta
