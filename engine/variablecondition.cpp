#include "engine/variablecondition.h"

#include "common/numbertext.h"
#include "engine/brackettext.h"
#include "engine/evaluationerror.h"
#include "engine/evaluationquote.h"
#include "engine/referencepair.h"

namespace corvanta {

namespace {

constexpr int kParameterPiece = 6;

int integerLine(const QStringList &lines, qsizetype i, const char *what)
{
    int value = 0;
    if (i >= lines.size() || !IsIntegerText(lines.at(i), &value))
        throw EvaluationError(QStringLiteral("条件第%1行的%2不是整数").arg(i + 1).arg(QLatin1String(what)));
    return value;
}

QString formulaLine(const QStringList &formula, qsizetype i)
{
    if (i >= formula.size())
        throw EvaluationError(QStringLiteral("条件第%1行缺少公式").arg(i + 1));
    return formula.at(i);
}

// Pieces after the first are checked before any parameter is resolved.
void checkLaterPieces(qsizetype count, const QStringList &formula, const QStringList &types,
                      const QStringList &modes)
{
    for (qsizetype i = 1; i < count; ++i) {
        formulaLine(formula, i);
        integerLine(types, i, "类型");
        integerLine(modes, i, "参数方式");
    }
}

// Replaces the first reference of text ("[" + id + "]", every occurrence of it).
QString replaceFirstReference(QString text, const ParameterResolver &resolve, bool quoted)
{
    const QString id = BracketText(text);
    const QString value = resolve(id);
    const QString pasted = quoted ? QuoteUnlessNumber(value) : EscapeQuotes(value);
    return text.replace(QLatin1Char('[') + id + QLatin1Char(']'), pasted);
}

// Mode 3: the first reference as in mode 1, the second as in mode 2.
QString replaceReferencePair(const QString &text, const ParameterResolver &resolve)
{
    const QString first = BracketText(text);
    const QString firstValue = EscapeQuotes(resolve(first));
    const QString second = SecondReference(text, first);
    return ReplaceReferencePair(text, first, firstValue, second, QuoteUnlessNumber(resolve(second)));
}

QString substitute(const QString &text, int mode, const ParameterResolver &resolve)
{
    switch (mode) {
    case 1:
        return replaceFirstReference(text, resolve, false);
    case 2:
        return replaceFirstReference(text, resolve, true);
    case 3:
        return replaceReferencePair(text, resolve);
    default:
        return text;
    }
}

}  // namespace

QString BuildVariableCondition(const QStringList &display, const QStringList &formula,
                               const QStringList &types, const QStringList &modes,
                               const ParameterResolver &resolve)
{
    const qsizetype count = display.size();
    checkLaterPieces(count, formula, types, modes);
    QString condition;
    for (qsizetype i = 0; i < count; ++i) {
        const int type = integerLine(types, i, "类型");
        QString text = formulaLine(formula, i);
        if (type == kParameterPiece)
            text = substitute(text, integerLine(modes, i, "参数方式"), resolve);
        condition += text;
    }
    return condition;
}

QString VariableValueColumn(const QString &field)
{
    if (!field.contains(QLatin1Char(']')))
        return QLatin1Char('[') + field + QLatin1Char(']');
    // Not in double quotes: SQLite reads an unknown double-quoted name as a text literal, which
    // would come back as the value instead of failing.
    QString quoted = field;
    return QLatin1Char('`') + quoted.replace(QLatin1Char('`'), QStringLiteral("``")) + QLatin1Char('`');
}

QString VariableStatement(int valueType, const QString &valueColumn, const QString &table,
                          const QString &condition)
{
    static const char *const kHeads[] = {"select %1", "select sum(%1)", "select avg(%1)", "select count(%1)"};
    if (valueType < 0 || valueType > 3)
        throw EvaluationError(QStringLiteral("取值方式%1无效").arg(valueType));
    const QString from = QLatin1String(kHeads[valueType]).arg(valueColumn) + QStringLiteral(" from [") + table
        + QLatin1Char(']');
    if (!condition.isEmpty())
        return from + QStringLiteral(" where ") + condition;
    // The plain and the count statement keep a blank after the table name; sum and average do not.
    return (valueType == 0 || valueType == 3) ? from + QLatin1Char(' ') : from;
}

}  // namespace corvanta
