#pragma once
// Whether a rule says something in every case: a rule the report shows on its own must never
// leave its place empty.

#include "tools/modpack/modulesource.h"
#include "tools/modpack/symboltable.h"

namespace corvanta::modsource {

// True when some sentence of the rule is said whatever the figures: one that always holds, or
// a chain of 如果 … 否则 every branch of which says something.
bool RuleAlwaysSays(const RuleDecl &rule, const SymbolTable &symbols);

}  // namespace corvanta::modsource
