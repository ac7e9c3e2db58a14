/*
 * Builds a workbook query from a variable row and formats the single value it returns.
 * EvaluateWorkbookQuery splits the row's display, formula, type and parameter fields into lines
 * and builds a where condition from them, resolving each parameter id through ResolveParameter. It
 * then resets the context's shared QryGetVarValue query, points it at the data connection, runs
 * the statement and hands the first column's value to FormatWorkbookValue. FormatWorkbookValue
 * either returns the value's raw text or scales it by hsl and formats it with a decimal pattern.
 */
#include "engine/variablequery.h"

#include "common/fieldlines.h"
#include "common/numberformat.h"
#include "common/numbertext.h"
#include "engine/enginecontext.h"
#include "engine/evaluationerror.h"
#include "engine/parameter.h"
#include "engine/variablecondition.h"
#include "engine/variablerow.h"

namespace corvanta {

namespace {

bool isEmptyValue(const QVariant &value)
{
    return value.isNull() || (value.typeId() == QMetaType::QString && value.toString().isEmpty());
}

double numberOf(const QVariant &value)
{
    double number = 0;
    bool ok = false;
    if (value.typeId() == QMetaType::QString)
        ok = IsNumberText(value.toString(), &number);
    else
        number = value.toDouble(&ok);
    if (!ok)
        throw EvaluationError(QStringLiteral("工作簿中的值不是数字：%1").arg(value.toString()));
    return number;
}

// The value's own text: a real number in the general format, a whole number (a count) in plain
// digits, a number text as stored.
QString rawText(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
        return FormatGeneral(value.toDouble());
    default:
        return value.toString();
    }
}

}  // namespace

QString FormatWorkbookValue(const QVariant &value, double hsl, const QString &format)
{
    const bool empty = isEmptyValue(value);
    // The number is read before the format is checked, so text that is not number text throws even
    // when the format asks for raw text. Example: 1234.5 with hsl 0.01 gives x = 12.345, which is
    // then formatted with the trimmed pattern.
    const double x = empty ? 0.0 : numberOf(value) * hsl;
    const QString trimmed = format.trimmed();
    if (trimmed.isEmpty() || trimmed == QLatin1String("0")) {
        // An empty value is refused only for raw output; with a pattern it is formatted as 0.
        if (empty)
            throw EvaluationError(QStringLiteral("工作簿中没有取到值"));
        return rawText(value);
    }
    return FormatNumber(x, DecimalPattern(trimmed));
}

QString EvaluateWorkbookQuery(EngineContext &ctx, const VariableRow &row, const QString &valueColumn)
{
    const QString condition = BuildVariableCondition(
        SplitFieldLines(row.display), SplitFieldLines(row.formula), SplitFieldLines(row.typeStr),
        SplitFieldLines(row.pmStr), [&ctx](const QString &id) { return ResolveParameter(ctx, id); });
    const QString statement = VariableStatement(row.valueType, valueColumn, row.tbName, condition);
    // Every parameter is resolved by now: only then is the workbook query set and opened.
    Query &q = ctx.QryGetVarValue;
    // Closed before its connection and statement change, and its parameters are cleared so that
    // nothing bound by an earlier use of this shared query reaches the new statement.
    q.close();
    q.setConnectionString(ctx.dataConnStr());
    q.setSql(statement);
    q.clearParameters();
    if (!q.open())
        throw EvaluationError(QStringLiteral("工作簿查询失败（%1）：%2").arg(statement, q.errorString()));
    bool ok = false;
    const QVariant value = q.value(0, &ok);
    // When no value could be read (ok is false), a null QVariant is passed on, which
    // FormatWorkbookValue treats as empty.
    return FormatWorkbookValue(ok ? value : QVariant(), row.hsl, row.format);
}

}  // namespace corvanta
