/*
 * Reads a rule's FIfEx rows, builds its script with RuleScriptBuilder and runs it in the script
 * host. The resolvers call back into variable, parameter and decimal look-ups. Template rules run
 * on ctx.QryIfCds and, while the context keeps reads, use rows read once for all rules. Nested
 * rules run on a private query. Both entry points answer from the result cache first and use an
 * EvaluationGuard on the rule id.
 */
#include "engine/ruleevaluation.h"

#include "db/query.h"
#include "engine/enginecontext.h"
#include "engine/evaluation.h"
#include "engine/evaluationerror.h"
#include "engine/allrulerows.h"
#include "engine/evaluationguard.h"
#include "engine/parameter.h"
#include "engine/rulescript.h"
#include "engine/scripthost.h"

namespace corvanta {

namespace {

const QString kNotAvailable = QStringLiteral("N/A");

// A missing column throws. A null column becomes std::nullopt, which the node builders read as an
// absent field.
std::optional<QString> optionalText(const Query &q, int row, const char *name)
{
    bool ok = false;
    const QVariant value = q.value(row, QLatin1String(name), &ok);
    if (!ok)
        throw EvaluationError(QStringLiteral("规则表缺少字段%1").arg(QLatin1String(name)));
    return value.isNull() ? std::nullopt : std::optional<QString>(value.toString());
}

// The lambdas capture ctx by reference, so the resolvers must not outlive it. A variable whose
// decimal format cannot be read makes the whole rule build throw.
RuleResolvers resolversFor(EngineContext &ctx)
{
    return RuleResolvers{
        [&ctx](const QString &id) { return EvaluateVariable(ctx, id); },
        [&ctx](const QString &id) { return ResolveParameter(ctx, id); },
        [&ctx](const QString &id) {
            const std::optional<QString> format = VariableDecimals(ctx, id);
            if (!format)
                throw EvaluationError(QStringLiteral("读取变量%1的小数位数失败").arg(id));
            return *format;
        },
    };
}

// The rule's rows, read once in a fill: at the first rule, every rule's rows in one statement.
FillReads::Rows ruleRows(EngineContext &ctx, Query &q, const QString &id)
{
    // Without kept reads, each rule queries its own rows every time it is built.
    if (!ctx.keepingReads())
        return std::make_shared<const std::vector<RuleRow>>(ReadRuleRows(q, id));
    // The bulk read is tried once per fill. A rule absent from it falls back to its own query, and
    // those rows are kept as well.
    if (!ctx.Reads.allRulesTried()) {
        ctx.Reads.markAllRulesTried();
        for (auto &[rule, rows] : ReadAllRuleRows(q))
            ctx.Reads.keepRuleRows(rule, std::move(rows));
    }
    if (FillReads::Rows kept = ctx.Reads.ruleRows(id))
        return kept;
    return ctx.Reads.keepRuleRows(id, ReadRuleRows(q, id));
}

QString buildOn(EngineContext &ctx, Query &q, const QString &id)
{
    // rows holds the shared vector for the whole build, because RuleScriptBuilder keeps only
    // references to the rows and resolvers.
    const FillReads::Rows rows = ruleRows(ctx, q, id);
    const RuleResolvers resolvers = resolversFor(ctx);
    return RuleScriptBuilder(*rows, resolvers).build();
}

}  // namespace

std::vector<RuleRow> ReadRuleRows(Query &q, const QString &id)
{
    q.close();
    q.setSql(QStringLiteral("select * from FIfEx where FIfId=:FIfId order by FIfParentId,FSx"));
    q.clearParameters();
    q.setParameter(QStringLiteral("FIfId"), id);
    if (!q.open())
        throw EvaluationError(QStringLiteral("读取规则%1失败：%2").arg(id, q.errorString()));
    std::vector<RuleRow> rows;
    for (int i = 0; i < q.rowCount(); ++i)
        rows.push_back(ReadRuleRow(q, i));
    return rows;
}

RuleRow ReadRuleRow(const Query &q, int i)
{
    RuleRow row;
    // A null ID becomes the empty text. Every other column keeps its null as std::nullopt.
    row.id = optionalText(q, i, "ID").value_or(QString());
    row.fullId = optionalText(q, i, "FFullId");
    row.parentId = optionalText(q, i, "FIfParentId");
    row.formulaDisplay = optionalText(q, i, "FIfFormulaDisplay");
    row.formula = optionalText(q, i, "FIfFormula");
    row.typStr = optionalText(q, i, "FTypStr");
    row.pmStr = optionalText(q, i, "FpmStr");
    row.result = optionalText(q, i, "FIfResult");
    row.resultTyp = optionalText(q, i, "FIfResultTyp");
    return row;
}

QString BuildRuleScript(EngineContext &ctx, const QString &id)
{
    return buildOn(ctx, ctx.QryIfCds, id);
}

QString BuildRuleScriptNested(EngineContext &ctx, const QString &id)
{
    // A private query: the rule being built for the template may be waiting on this one.
    Query own(&ctx.AdoCon);
    return buildOn(ctx, own, id);
}

QString EvaluateRuleForTemplate(EngineContext &ctx, const QString &id)
{
    const QString cached = LookupCachedResult(ctx.Cds, CacheKey(id));
    if (cached != QLatin1String("null"))
        return cached;
    // When the guard cannot be entered for this id, "N/A" is returned and nothing is cached.
    const EvaluationGuard guard(ctx, QLatin1Char('R'), id);
    if (!guard.entered())
        return kNotAvailable;
    QString result;
    // Any std::exception from building or running becomes "N/A". That value is cached like a
    // result, so a failing rule is not tried again in the same fill.
    try {
        result = RunScript(BuildRuleScript(ctx, id));
    } catch (const std::exception &) {
        result = kNotAvailable;
    }
    AppendCachedResult(ctx.Cds, id, result);
    return result;
}

QString EvaluateRuleNested(EngineContext &ctx, const QString &id)
{
    const QString cached = LookupCachedResult(ctx.Cds, CacheKey(id));
    if (cached != QLatin1String("null"))
        return cached;
    const EvaluationGuard guard(ctx, QLatin1Char('R'), id);
    if (!guard.entered())
        return kNotAvailable;
    try {
        // A result, also "N/A" from the script host, is not cached: the rule is built again
        // at its next use.
        return RunScript(BuildRuleScriptNested(ctx, id));
    } catch (const std::exception &) {
        // Only this failure path writes the cache, so a rule whose rows cannot be built is not
        // rebuilt at each later use.
        AppendCachedResult(ctx.Cds, id, kNotAvailable);
        return kNotAvailable;
    }
}

}  // namespace corvanta
