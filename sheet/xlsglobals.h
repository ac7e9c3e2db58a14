#pragma once
// The workbook-globals part of a BIFF8 stream as the sheet reader needs it: sheet list, shared
// strings, cell styles (fill colour and number format), palette, date system, names, and the
// SUPBOOK / EXTERNSHEET / EXTERNNAME tables through which formulas name sheets and functions.

#include "sheet/cellstyle.h"
#include "sheet/formulatokens.h"
#include "sheet/palette.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <vector>

namespace corvanta {

struct XlsSheetEntry
{
    quint32 offset = 0;  // stream offset of the sheet's BOF
    quint8 type = 0;     // 0 worksheet, 2 chart, 6 macro module
    QString name;
};

// A NAME record: a defined name, or the name through which a function is called.
struct XlsName
{
    QString text;        // as formulas write it ("税率", "Print_Area", "_xlfn.IFERROR")
    int scope = -1;      // sheet index of a sheet-level name, -1 for the workbook
    quint16 options = 0;
    quint8 builtin = 0;  // code of a built-in name, 0 for others
    QByteArray tokens, extra;

    bool isFunction() const { return options & 0x0002; }
};

struct XlsSupBook
{
    enum class Kind { Internal, External, AddIn, Other };
    Kind kind = Kind::Other;
    QString book;                    // External: the other workbook's path
    QStringList sheets;              // External: its sheet names
    std::vector<QString> externNames;  // EXTERNNAME records following it
};

struct XlsGlobals
{
    std::vector<XlsSheetEntry> sheets;
    std::vector<QString> strings;      // SST
    std::vector<CellStyle> xfStyles;   // by XF index
    Palette palette;
    int activeSheet = 0;
    int codePage = 1200;
    bool date1904 = false;
    std::vector<XlsName> names;        // NAME records in order (tName index - 1)
    std::vector<XlsSupBook> supBooks;
    struct ExternSheet
    {
        int supBook, first, last;
    };
    std::vector<ExternSheet> externSheets;
    qsizetype end = 0;                 // stream offset just past the globals' EOF

    ExternTarget externTarget(int ixti) const;
    QString externName(int ixti, int index) const;
    QString nameText(int index) const;  // tName's 1-based index
};

// Reads the globals from the start of stream. False and *detail when the stream is no BIFF8
// workbook or its records are inconsistent.
bool ReadXlsGlobals(const QByteArray &stream, XlsGlobals *globals, QString *detail);

// Excel's built-in number format of an index (as a Chinese Excel shows them: the dates of
// 14 and 22 as yyyy/m/d); "General" for an index it does not define.
QString BuiltinNumberFormat(int index);
// The built-in index of a format code, -1 when it has none.
int BuiltinFormatIndex(const QString &code);

}  // namespace corvanta
