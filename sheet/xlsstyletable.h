#pragma once
// The XF and FORMAT records a written workbook needs: one cell XF per distinct cell style,
// after Excel's 16 standard XFs, and one FORMAT per number format code that is not built in.

#include "sheet/cellstyle.h"
#include "sheet/palette.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <vector>

namespace corvanta {

class Workbook;

class XlsStyleTable
{
public:
    explicit XlsStyleTable(const Workbook &book);

    // The XF of style index style of sheet sheet; 15 (the default cell XF) for the default.
    int xfIndex(int sheet, int style) const;
    // The FONT, FORMAT, XF and STYLE records, in this order, as BIFF8 records.
    QByteArray records() const;

private:
    int formatIndex(const QString &code) const;
    int writtenColour(int index) const;

    const Palette &m_palette;
    std::vector<CellStyle> m_styles;          // cell XF 16 + i
    std::vector<std::vector<int>> m_xfOf;     // sheet -> its style index -> XF
    QHash<QString, int> m_customFormats;      // code -> index from 164
    std::vector<QString> m_customOrder;
};

}  // namespace corvanta
