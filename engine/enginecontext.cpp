#include "engine/enginecontext.h"

#include "engine/evaluation.h"

namespace corvanta {

namespace {

QString notAvailable(EngineContext &, const QString &)
{
    return QStringLiteral("N/A");
}

}  // namespace

FillEvaluations FillEvaluations::standard()
{
    FillEvaluations e;
    // Variable and rule evaluation are not part of the engine yet: until they are, variables
    // and rules answer "N/A". Replace these two with EvaluateVariable and
    // EvaluateRuleForTemplate when they land.
    e.variable = notAvailable;
    e.rule = notAvailable;
    e.decimals = [](EngineContext &, const QString &) { return std::optional<QString>(); };
    return e;
}

EngineContext::EngineContext()
    : QryTmp(&AdoCon), QryGetVar(&AdoCon), QryIfCds(&AdoCon),
      Evaluations(FillEvaluations::standard())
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
