#pragma once
// The facts a rule may rely on: those that hold wherever it is said. A rule named in another
// rule's sentence is evaluated ahead of that rule's run, and its failure ("N/A") shows only
// where that sentence is said; so it may rely on whatever the conditions above every such
// place establish. A rule the report names directly relies on nothing.

#include "tools/modpack/modulesource.h"
#include "tools/modpack/safety.h"
#include "tools/modpack/symboltable.h"

#include <QHash>

namespace corvanta::modsource {

QHash<QString, Facts> RuleEntryFacts(const ModuleSource &source, SymbolTable &symbols);

// The facts of a node's own condition within its chain of 如果, 否则如果 and 否则 (the negations
// of the earlier conditions included). Updates chain as the emitter does.
ExprPtr ChainCondition(const RuleNode &node, std::vector<ExprPtr> &chain);

}  // namespace corvanta::modsource
