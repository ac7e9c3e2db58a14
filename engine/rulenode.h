#pragma once
// The condition and the output of one rule node, with every variable and parameter they name
// resolved into the text of the rule's script.

#include "engine/rulerow.h"

#include <QString>
#include <functional>

namespace corvanta {

struct RuleResolvers
{
    std::function<QString(const QString &)> evaluateVariable;
    std::function<QString(const QString &)> resolveParameter;
    std::function<QString(const QString &)> variableDecimals;  // a variable's FFormat as stored
};

// The condition pieces joined, parameter pieces (type 6, modes 1 to 3) substituted.
// Throws EvaluationError for null columns, missing or non-integer type and mode lines, missing
// formula lines, and a variable in mode 2 or 3 whose value is no number.
QString RuleNodeCondition(const RuleRow &row, const RuleResolvers &resolvers);

// The output lines joined; lines typed "1" name a variable (shown with its grouped decimal
// pattern) or a parameter. Throws EvaluationError for a null FIfResult or missing type lines.
QString RuleNodeOutput(const RuleRow &row, const RuleResolvers &resolvers);

}  // namespace corvanta
