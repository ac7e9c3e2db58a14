#pragma once
// What a rule condition establishes for the sentences and conditions below it: the periods it
// requires (有第2期, 有第3期) and the values it shows not to be zero (X <> 0, X > 0, X < -1 …),
// through 且 and through the negations an else-chain adds ("否则" after "如果 X = 0").

#include "tools/modpack/expression.h"
#include "tools/modpack/safety.h"
#include "tools/modpack/symboltable.h"

namespace corvanta::modsource {

Facts ConditionFacts(const Expr &condition, SymbolTable &symbols, int line);

}  // namespace corvanta::modsource
