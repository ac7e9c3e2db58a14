#pragma once
// Shows a cell value with an Excel number format code: General, fixed decimals ("0.00"),
// grouping ("#,##0.00") and scaling ("0,"), percentages, scientific notation ("0.00E+00",
// "##0.0E+0"), fractions ("# ?/?"), dates and times ("yyyy-mm-dd", "yyyy"年"m"月"d"日"",
// "h:mm AM/PM", "[h]:mm:ss"), text ("@"), literal characters, and sections for negative
// numbers, zero and text. Colours and conditions in brackets are not shown.

#include "sheet/cellvalue.h"

#include <QString>

namespace corvanta {

// General format: at most 15 significant digits, no grouping; fixed notation when the whole
// part has at most 15 digits and the magnitude is at least 0.0001, else 1.5E+20 / 9E-05.
QString GeneralNumberText(double value);

// The value as shown in a cell with format code; dates count from 1904 when date1904.
QString FormatCellValue(const CellValue &value, const QString &formatCode, bool date1904 = false);

// Whether a format code shows percentages (the value is multiplied by 100).
bool IsPercentFormat(const QString &formatCode);
// Whether a format code shows a date or a time.
bool IsDateFormat(const QString &formatCode);

}  // namespace corvanta
