#pragma once
// The borders of a table cell as a QTextTableCellFormat holds them, both ways: the report's
// rendering writes them, the editors' documents are read back from them.

#include "doc/tablecell.h"

class QTextTableCellFormat;

namespace corvanta {

// Sets the four sides (widths in points; 0: no line) on the format.
void SetCellBorderFormat(QTextTableCellFormat &format, const CellBorders &borders);

// The sides the format gives, in points; a side it does not set has the table's border
// (tableBorderPt), one whose line style is none has no line.
CellBorders CellBorderFormat(const QTextTableCellFormat &format, double tableBorderPt);

}  // namespace corvanta
