#include "common/evaluationid.h"

namespace corvanta {

EvaluationKind ClassifyEvaluationId(const QString &id)
{
    // Substrings of the text's characters: a double-byte character whose GBK trail byte reads
    // as an ASCII letter never takes part in a match.
    if (id.contains(QLatin1String("Var")))
        return EvaluationKind::Variable;
    if (id.contains(QLatin1String("Cs")))
        return EvaluationKind::Parameter;
    if (id.contains(QLatin1String("IF")))
        return EvaluationKind::Rule;
    return EvaluationKind::None;
}

}  // namespace corvanta
