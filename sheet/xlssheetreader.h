#pragma once
// Reads one worksheet substream of a BIFF8 stream into a Sheet: cells with values, formulas
// and their stored results, shared and array formulas, hidden columns, merged ranges.

#include <QByteArray>
#include <QString>
#include <functional>
#include <vector>

namespace corvanta {

class FormulaInterner;
class Sheet;
struct XlsGlobals;

struct XlsSheetRead
{
    qsizetype end = 0;                 // stream offset just past the sheet's EOF
    std::vector<quint32> blankResults; // cells (Sheet::key) of formulas stored with result type 3
    qint64 storedResults = 0;          // formulas stored with any other result
};

// False and *detail when the substream is truncated or inconsistent. position, when set, is
// told the stream offset reached now and then.
bool ReadXlsSheet(const QByteArray &stream, const XlsGlobals &globals, int index, Sheet &sheet,
                  FormulaInterner &interner, XlsSheetRead *read, QString *detail,
                  const std::function<void(qsizetype)> &position = {});

}  // namespace corvanta
