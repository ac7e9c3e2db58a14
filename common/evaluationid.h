#pragma once
// Evaluation ids: a text naming a variable ("Var"), a parameter ("Cs") or a rule ("IF"),
// tested in that order as case-sensitive substrings.

#include <QString>

namespace corvanta {

enum class EvaluationKind { Variable, Parameter, Rule, None };

EvaluationKind ClassifyEvaluationId(const QString &id);

}  // namespace corvanta
