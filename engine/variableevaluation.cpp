// EvaluateVariable and VariableDecimals: a variable's row of TVariable turned into its result
// text by its kind, every result cached.
#include "common/fieldlines.h"
#include "common/numbertext.h"
#include "engine/enginecontext.h"
#include "engine/evaluation.h"
#include "engine/evaluationerror.h"
#include "engine/evaluationguard.h"
#include "engine/formulaexpression.h"
#include "engine/parameter.h"
#include "engine/ruleevaluation.h"
#include "engine/scripthost.h"
#include "engine/variablecondition.h"
#include "engine/variablequery.h"
#include "engine/variablerank.h"
#include "engine/variablerow.h"

namespace corvanta {

namespace {

const QString kNotAvailable = QStringLiteral("N/A");

VariableRow readVariable(EngineContext &ctx, const QString &id)
{
    Query &q = ctx.QryGetVar;
    q.close();
    q.setSql(QStringLiteral("select * from TVariable where FVarID=:FVarID"));
    q.clearParameters();
    q.setParameter(QStringLiteral("FVarID"), id);
    if (!q.open())
        throw EvaluationError(QStringLiteral("读取变量%1失败：%2").arg(id, q.errorString()));
    return ReadVariableRow(q);
}

// The TCon row is opened for every evaluation; nothing of it is read, but failing to open it
// fails the variable.
void openConditionRow(EngineContext &ctx, const QString &conId)
{
    Query &q = ctx.QryTmp;
    q.close();
    q.setSql(QStringLiteral("select * from TCon where ID=:ID"));
    q.clearParameters();
    q.setParameter(QStringLiteral("ID"), conId);
    if (!q.open())
        throw EvaluationError(QStringLiteral("读取条件表失败：%1").arg(q.errorString()));
}

QString decimalsOrThrow(EngineContext &ctx, const QString &id)
{
    const std::optional<QString> format = VariableDecimals(ctx, id);
    if (!format)
        throw EvaluationError(QStringLiteral("读取变量%1的小数位数失败").arg(id));
    return *format;
}

QString evaluateFormula(EngineContext &ctx, const VariableRow &row)
{
    const QString expression = BuildFormulaExpression(
        SplitFieldLines(row.formula), SplitFieldLines(row.display), SplitFieldLines(row.typeStr),
        [&ctx](const QString &id) { return EvaluateVariable(ctx, id); },
        [&ctx](const QString &id) { return decimalsOrThrow(ctx, id); });
    return RunNumericScript(FormulaStatement(expression, row.hsl), QString());
}

// A rule's output; a number written with thousands separators comes back without them.
QString evaluateRuleOutput(EngineContext &ctx, const VariableRow &row)
{
    const QString output = EvaluateRuleNested(ctx, row.formula);
    QString plain = output;
    plain.remove(QLatin1Char(','));
    return IsNumberText(plain) ? plain : output;
}

QString evaluateRank(EngineContext &ctx, const VariableRow &row)
{
    if (!row.pm)
        throw EvaluationError(QStringLiteral("排序变量的Fpm为空"));
    QStringList values;
    for (const QString &id : SplitFieldLines(row.formula))
        values << EvaluateVariable(ctx, id);
    return RankVariables(values, SplitFieldLines(row.display), row.valueType, *row.pm);
}

QString evaluateUncached(EngineContext &ctx, const QString &id)
{
    const VariableRow row = readVariable(ctx, id);
    openConditionRow(ctx, row.conId);
    // The value column is worked out for every kind, so a parameter naming it is resolved
    // (and cached) even where the kind does not use it.
    const QString valueColumn = VariableValueColumn(row.pm.value_or(false) ? ResolveParameter(ctx, row.valueField)
                                                                          : row.valueField);
    switch (row.type) {
    case 0:
        return EvaluateWorkbookQuery(ctx, row, valueColumn);
    case 1:
        return evaluateFormula(ctx, row);
    case 2:
        return row.formula;
    case 3:
        return evaluateRuleOutput(ctx, row);
    case 4:
        return evaluateRank(ctx, row);
    default:
        return QString();
    }
}

}  // namespace

QString EvaluateVariable(EngineContext &ctx, const QString &id)
{
    const QString cached = LookupCachedResult(ctx.Cds, CacheKey(id));
    if (cached != QLatin1String("null"))
        return cached;
    const EvaluationGuard guard(ctx, QLatin1Char('V'), id);
    if (!guard.entered())
        return kNotAvailable;
    QString result;
    try {
        result = evaluateUncached(ctx, id);
    } catch (const std::exception &) {
        result = kNotAvailable;
    }
    AppendCachedResult(ctx.Cds, id, result);
    return result;
}

namespace {

std::optional<QString> readDecimals(EngineContext &ctx, const QString &id)
{
    Query &q = ctx.QryTmp;
    q.close();
    q.setSql(QStringLiteral("select FFormat from TVariable where FVarID=:FVarID"));
    q.clearParameters();
    q.setParameter(QStringLiteral("FVarID"), id);
    if (!q.open())
        return std::nullopt;
    bool ok = false;
    const QVariant format = q.value(QStringLiteral("FFormat"), &ok);
    if (!ok)
        return std::nullopt;
    return format.isNull() ? QString() : format.toString();
}

}  // namespace

std::optional<QString> VariableDecimals(EngineContext &ctx, const QString &id)
{
    if (!ctx.keepingReads())
        return readDecimals(ctx, id);
    if (const QString *kept = ctx.Reads.decimals(id))
        return *kept;
    // A failed read is not kept: it fails the same way, and is rare.
    const std::optional<QString> format = readDecimals(ctx, id);
    if (format)
        ctx.Reads.keepDecimals(id, *format);
    return format;
}

}  // namespace corvanta
