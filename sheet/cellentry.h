#pragma once
// What a user's typed text means in a cell: a number ("1234.50", "-3", "1E5", "¥1,234.00"), a percentage
// ("3%" is 0.03 shown as a percentage), a formula (leading "="), an empty cell or a text.

#include "sheet/cellvalue.h"

#include <QString>

namespace corvanta {

struct CellEntry
{
    enum class Kind { Empty, Value, Formula };
    Kind kind = Kind::Empty;
    CellValue value;        // for Value: a number or a text
    QString formula;        // for Formula: the text after "="
    QString numberFormat;   // a format the entry implies ("0%", "0.00%"), empty for none
};

CellEntry ParseCellEntry(const QString &text);

}  // namespace corvanta
