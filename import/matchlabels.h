#pragma once
// Spreadsheet column letters and the captions of the data-setup window's hidden labels that
// name the chosen name column and data column of the source workbook.

#include <QString>

namespace corvanta {

// The letters of the 1-based column number n: 1 A, 26 Z, 27 AA, 702 ZZ, 703 AAA; empty below 1.
QString ColumnLetters(int n);

// "当前导入名称列为：[C] 列" for the 0-based column 2 (the caption of LabName).
QString NameColumnCaption(int column);

// "当前导入数据列为：[C] 列" for the 0-based column 2 (the caption of LabDate).
QString DataColumnCaption(int column);

}  // namespace corvanta
