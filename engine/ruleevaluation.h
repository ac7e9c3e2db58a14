#pragma once
// Rule evaluation: a rule's rows of FIfEx built into a tree, turned into a script of nested
// if-blocks and run by the script host. EvaluateRuleForTemplate (declared with the other fill
// evaluations in evaluation.h) caches every result; EvaluateRuleNested, for variables of the
// rule-output kind, caches only failures by error.

#include "engine/rulerow.h"

#include <QString>
#include <vector>

namespace corvanta {

class EngineContext;
class Query;

// The output of rule id for a rule-output variable; "N/A" when it fails. Runs on a private
// query of its own, so it may nest inside a rule being built.
QString EvaluateRuleNested(EngineContext &ctx, const QString &id);

// The rule's script text without the program frame, built on ctx.QryIfCds (template rules) or
// on a private query (nested rules). Throws EvaluationError.
QString BuildRuleScript(EngineContext &ctx, const QString &id);
QString BuildRuleScriptNested(EngineContext &ctx, const QString &id);

// Runs "select * from FIfEx where FIfId=:FIfId order by FIfParentId,FSx" on q and reads its
// rows. Throws EvaluationError when the query fails.
std::vector<RuleRow> ReadRuleRows(Query &q, const QString &id);
// Row row of an open query on FIfEx. Throws EvaluationError when a field is missing.
RuleRow ReadRuleRow(const Query &q, int row);

}  // namespace corvanta
