#pragma once
// The workbook-globals part of a BIFF8 stream as the sheet reader needs it: sheet list, shared
// strings, cell styles (fill colour and number format), palette, EXTERNSHEET entries.

#include "sheet/cellstyle.h"
#include "sheet/palette.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <vector>

namespace corvanta {

struct XlsSheetEntry
{
    quint32 offset = 0;  // stream offset of the sheet's BOF
    quint8 type = 0;     // 0 worksheet, 2 chart, 6 macro module
    QString name;
};

struct XlsGlobals
{
    std::vector<XlsSheetEntry> sheets;
    std::vector<QString> strings;      // SST
    std::vector<CellStyle> xfStyles;   // by XF index
    Palette palette;
    int activeSheet = 0;
    int codePage = 1200;
    // EXTERNSHEET entry -> sheet index of this workbook, -1 for other workbooks and spans.
    std::vector<int> externSheets;
};

// Reads the globals from the start of stream. False and *detail when the stream is no BIFF8
// workbook or its records are inconsistent.
bool ReadXlsGlobals(const QByteArray &stream, XlsGlobals *globals, QString *detail);

// Excel's built-in number formats that are not dates (index -> code); "General" otherwise.
QString BuiltinNumberFormat(int index);
// The built-in index of a format code, -1 when it has none.
int BuiltinFormatIndex(const QString &code);

}  // namespace corvanta
