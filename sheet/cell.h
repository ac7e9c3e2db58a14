#pragma once
// One cell of a sheet: its value (for a formula, the last result), its formula and its style.

#include "sheet/cellstyle.h"
#include "sheet/cellvalue.h"

#include <QString>
#include <memory>

namespace corvanta {

class FormulaNode;

struct Cell
{
    CellValue value;       // the value, or the formula's last result
    QString formula;       // formula text without the leading "=" (A1 style); empty when none
    CellStyle style;
    std::shared_ptr<const FormulaNode> compiled;  // parsed formula, null when none

    bool isFormula() const { return !formula.isEmpty(); }
    // Same value and formula (the style does not count).
    bool sameContent(const Cell &other) const { return value == other.value && formula == other.formula; }
};

}  // namespace corvanta
