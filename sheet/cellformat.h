#pragma once
// Shows a cell value with an Excel number format code: General, fixed decimals ("0.00"),
// grouping ("#,##0.00"), percentages ("0%", "0.00%"), text ("@"), literal characters and a
// second section for negative numbers. Date and other codes fall back to General.

#include "sheet/cellvalue.h"

#include <QString>

namespace corvanta {

// General format: at most 15 significant digits, no grouping; fixed notation when the whole
// part has at most 15 digits and the magnitude is at least 0.0001, else 1.5E+20 / 9E-05.
QString GeneralNumberText(double value);

// The value as shown in a cell with format code.
QString FormatCellValue(const CellValue &value, const QString &formatCode);

// Whether a format code shows percentages (the value is multiplied by 100).
bool IsPercentFormat(const QString &formatCode);

}  // namespace corvanta
