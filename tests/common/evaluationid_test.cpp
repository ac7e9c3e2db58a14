#include "common/evaluationid.h"

#include <gtest/gtest.h>

using corvanta::EvaluationKind;

TEST(EvaluationId, KindByFirstMatchingSubstring)
{
    const struct
    {
        const char *id;
        EvaluationKind kind;
    } cases[] = {
        {"Var1", EvaluationKind::Variable},
        {"Cs1", EvaluationKind::Parameter},
        {"IF1", EvaluationKind::Rule},
        {"IFVar3", EvaluationKind::Variable},
        {"VarCs2", EvaluationKind::Variable},
        {"CsIF", EvaluationKind::Parameter},
        {"xxVaryy", EvaluationKind::Variable},
        {"VAR7", EvaluationKind::None},
        {"var7", EvaluationKind::None},
        {"cs1", EvaluationKind::None},
        {"If1", EvaluationKind::None},
        {"", EvaluationKind::None},
        {"营业收入", EvaluationKind::None},
        {"第Var1", EvaluationKind::Variable},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(corvanta::ClassifyEvaluationId(QString::fromUtf8(c.id)), c.kind);
    }
}
