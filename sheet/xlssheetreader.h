#pragma once
// Reads one worksheet substream of a BIFF8 stream into a Sheet: cells with values, formulas
// and their cached results, shared formulas, hidden columns, merged ranges.

#include <QByteArray>
#include <QString>

namespace corvanta {

class Sheet;
struct XlsGlobals;

// False and *detail when the substream is truncated or inconsistent.
bool ReadXlsSheet(const QByteArray &stream, const XlsGlobals &globals, int index, Sheet &sheet, QString *detail);

}  // namespace corvanta
