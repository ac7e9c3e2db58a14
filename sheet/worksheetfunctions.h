#pragma once
// The worksheet functions the evaluator computes (SUM, AVERAGE, MIN, MAX, COUNT, COUNTA, ABS,
// ROUND, ROUNDUP, ROUNDDOWN, INT, MOD, SQRT, POWER, PRODUCT, AND, OR, NOT, ISERROR, ISNUMBER,
// ISBLANK, ISTEXT, NA, PI, TRUE, FALSE, SIGN); IF is evaluated lazily by the evaluator.

#include "sheet/formulaoperand.h"

#include <QString>
#include <vector>

namespace corvanta {

// The result of function name over evaluated arguments; #NAME? for a function not computed
// here, #VALUE! for a wrong argument count.
CellValue CallWorksheetFunction(const QString &name, const std::vector<Operand> &args);

}  // namespace corvanta
