#pragma once
// Writes one sheet as a BIFF8 worksheet substream: cells (NUMBER, LABELSST, BOOLERR, BLANK,
// FORMULA with its STRING), hidden columns, dimensions, window and merged ranges.

#include <QByteArray>

namespace corvanta {

class Sheet;
class XlsSstWriter;
class XlsStyleTable;
struct TokenEncodeContext;

struct XlsSheetWriteContext
{
    const XlsStyleTable &styles;
    XlsSstWriter &strings;
    const TokenEncodeContext &tokens;
    int *stringReferences;  // counts LABELSST records for the SST header
    bool active;
};

QByteArray WriteXlsSheet(const Sheet &sheet, const XlsSheetWriteContext &context);

}  // namespace corvanta
