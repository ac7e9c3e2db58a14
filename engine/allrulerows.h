#pragma once
// Every rule's rows of a rule database in one statement instead of one statement per rule,
// for a fill that builds most of them.

#include "engine/rulerow.h"

#include <QString>

#include <map>
#include <vector>

namespace corvanta {

class Query;

// The rows of every rule whose rows this gives exactly as ReadRuleRows would, in its order:
// rules with two rows of one FIfParentId and FSx (whose order the statement leaves open) are
// left out, and so is everything when a rule id is no text or two ids differ only in letter
// case (a case-blind column could match both). Empty when the statement fails.
std::map<QString, std::vector<RuleRow>> ReadAllRuleRows(Query &q);

}  // namespace corvanta
