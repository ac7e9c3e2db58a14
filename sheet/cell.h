#pragma once
// A copy of one cell's content as a sheet holds it: its value (for a formula, the last
// result), its formula and its style. Sheets keep cells far more compactly (cellmap.h).

#include "sheet/cellstyle.h"
#include "sheet/cellvalue.h"
#include "sheet/formulanode.h"

namespace corvanta {

struct Cell
{
    CellValue value;       // the value, or the formula's last result
    CellStyle style;
    FormulaPtr formula;    // the formula's tree, null when none

    bool isFormula() const { return formula != nullptr; }
};

}  // namespace corvanta
