#include "engine/enginecontext.h"

#include "chart/chartfromtable.h"
#include "engine/evaluation.h"

namespace corvanta {

FillEvaluations FillEvaluations::standard()
{
    FillEvaluations e;
    e.variable = EvaluateVariable;
    e.rule = EvaluateRuleForTemplate;
    e.decimals = VariableDecimals;
    return e;
}

EngineContext::EngineContext()
    : QryTmp(&AdoCon), QryGetVar(&AdoCon), QryIfCds(&AdoCon),
      Evaluations(FillEvaluations::standard()),
      ChartFromTable([](EngineContext &ctx) {
          corvanta::ChartFromTable(ctx.ItemProps.lines(), ctx.CurItem, ctx.RvAnlalyse);
      })
{
}

EngineContext::~EngineContext() = default;

QStringList EngineContext::analysisPeriods() const
{
    return ListFx ? ListFx() : QStringList();
}

QStringList EngineContext::referencePeriods() const
{
    return ListCz ? ListCz() : QStringList();
}

QString EngineContext::companyName() const
{
    return CompanyName ? CompanyName() : QString();
}

QString EngineContext::dataConnStr() const
{
    return DataConnStr ? DataConnStr() : QString();
}

}  // namespace corvanta
