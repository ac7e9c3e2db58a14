#pragma once
// A1-style cell references: column letters <-> index, "B3" <-> (1, 2).

#include <QString>

namespace corvanta {

QString ColumnName(int col);                  // 0 -> "A", 26 -> "AA"
int ColumnIndex(const QString &letters);     // "A" -> 0; -1 when not letters or beyond IV
QString CellName(int col, int row);           // (1, 2) -> "B3"
// Reads "B3" (optionally with "$" markers); false when it is no reference inside the sheet.
bool ParseCellName(const QString &name, int *col, int *row);

}  // namespace corvanta
