#pragma once
// The evaluations that the template fill calls with an item's tag as id. Each answers text and
// "N/A" on failure, and writes its own result into the result cache.

#include <QString>

#include <optional>

namespace corvanta {

class EngineContext;

// The result text of variable id; "N/A" when it cannot be evaluated.
QString EvaluateVariable(EngineContext &ctx, const QString &id);

// The stored FFormat of variable id, untrimmed; empty when there is no such variable;
// nullopt when the rule database cannot be read.
std::optional<QString> VariableDecimals(EngineContext &ctx, const QString &id);

// The output of rule id for a template item; "N/A" when it fails.
QString EvaluateRuleForTemplate(EngineContext &ctx, const QString &id);

}  // namespace corvanta
