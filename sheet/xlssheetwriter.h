#pragma once
// Writes one sheet as a BIFF8 worksheet substream: cells (NUMBER, LABELSST, BOOLERR, BLANK,
// FORMULA with its STRING, ARRAY for array formulas), hidden columns, dimensions, window and
// merged ranges.

#include <QByteArray>
#include <QString>

namespace corvanta {

class Sheet;
class XlsLinkTable;
class XlsSstWriter;
class XlsStyleTable;

struct XlsSheetWriteContext
{
    int sheet;  // the sheet's index
    const XlsStyleTable &styles;
    XlsSstWriter &strings;
    XlsLinkTable &links;
    int *stringReferences;  // counts LABELSST records for the SST header
    bool active;
    QString *error;         // the first formula that cannot be stored; the file is refused
};

QByteArray WriteXlsSheet(const Sheet &sheet, const XlsSheetWriteContext &context);

}  // namespace corvanta
