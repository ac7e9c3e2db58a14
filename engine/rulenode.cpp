/*
 * Turns one rule row into its condition text and its output text. Condition pieces are taken one
 * per display line. A parameter piece has its bracketed reference replaced by a resolved value:
 * quoted unless it is a number in modes 1 and 2, or escaped together with a second reference in
 * mode 3. Output lines typed "1" become a variable's grouped number or escaped text, or a
 * parameter's escaped value.
 */
#include "engine/rulenode.h"

#include "common/fieldlines.h"
#include "common/numberformat.h"
#include "common/numbertext.h"
#include "engine/brackettext.h"
#include "engine/evaluationerror.h"
#include "engine/evaluationquote.h"
#include "engine/referencepair.h"

namespace corvanta {

namespace {

constexpr int kParameterPiece = 6;

QStringList requiredLines(const std::optional<QString> &field, const char *name)
{
    if (!field)
        throw EvaluationError(QStringLiteral("规则行缺少%1").arg(QLatin1String(name)));
    return SplitFieldLines(*field);
}

// A missing line and a non-integer line both throw. The message counts lines from 1.
int integerLine(const QStringList &lines, qsizetype i, const char *name)
{
    int value = 0;
    if (i >= lines.size() || !IsIntegerText(lines.at(i), &value))
        throw EvaluationError(QStringLiteral("规则条件第%1行的%2不是整数").arg(i + 1).arg(QLatin1String(name)));
    return value;
}

// The value of a reference: a variable ("Var"), then a parameter ("Cs") overriding it. An id
// naming neither resolves to the empty text.
QString resolveId(const QString &id, const RuleResolvers &r)
{
    // An id that contains both "Var" and "Cs" is evaluated as a variable first, and that value is
    // then overwritten by the parameter value.
    QString value;
    if (id.contains(QLatin1String("Var")))
        value = r.evaluateVariable(id);
    if (id.contains(QLatin1String("Cs")))
        value = r.resolveParameter(id);
    return value;
}

// As resolveId, with a variable's value formatted with its decimal pattern (modes 2 and 3).
QString resolveFormatted(const QString &id, const RuleResolvers &r)
{
    // Only an id that names a variable alone is formatted. Parameter ids and ids that name neither
    // fall back to resolveId without formatting.
    if (!id.contains(QLatin1String("Var")) || id.contains(QLatin1String("Cs")))
        return resolveId(id, r);
    const QString value = r.evaluateVariable(id);
    double number = 0;
    if (!IsNumberText(value, &number))
        throw EvaluationError(QStringLiteral("条件中的%1不是数字：%2").arg(id, value));
    return FormatNumber(number, DecimalPattern(r.variableDecimals(id)));
}

QString replaceReference(QString text, const QString &id, const QString &pasted)
{
    return text.replace(QLatin1Char('[') + id + QLatin1Char(']'), pasted);
}

QString substitute(const QString &text, int mode, const RuleResolvers &r)
{
    // The piece's own reference is its BracketText. Mode 3 finds its second reference separately,
    // once this one is taken out.
    const QString id = BracketText(text);
    switch (mode) {
    case 1:
        return replaceReference(text, id, QuoteUnlessNumber(resolveId(id, r)));
    case 2:
        return replaceReference(text, id, QuoteUnlessNumber(resolveFormatted(id, r)));
    case 3: {
        const QString firstValue = EscapeQuotes(resolveFormatted(id, r));
        const QString second = SecondReference(text, id);
        return ReplaceReferencePair(text, id, firstValue, second, EscapeQuotes(resolveFormatted(second, r)));
    }
    // Any other mode leaves the piece as written, with its reference still in it.
    default:
        return text;
    }
}

}  // namespace

QString RuleNodeCondition(const RuleRow &row, const RuleResolvers &resolvers)
{
    const QStringList display = requiredLines(row.formulaDisplay, "FIfFormulaDisplay");
    const QStringList formula = requiredLines(row.formula, "FIfFormula");
    const QStringList types = requiredLines(row.typStr, "FTypStr");
    const QStringList modes = requiredLines(row.pmStr, "FpmStr");
    QString condition;
    // The display column gives the piece count. Extra formula, type or mode lines are ignored, and
    // too few of them throw.
    for (qsizetype i = 0; i < display.size(); ++i) {
        // Every piece needs an integer type line. Every piece after the first also needs an
        // integer mode line, even when it is not a parameter piece.
        const int type = integerLine(types, i, "类型");
        // The first piece needs a mode only when it is a parameter piece.
        const int mode = (i > 0 || type == kParameterPiece) ? integerLine(modes, i, "参数方式") : 0;
        if (i >= formula.size())
            throw EvaluationError(QStringLiteral("规则条件第%1行缺少公式").arg(i + 1));
        condition += type == kParameterPiece ? substitute(formula.at(i), mode, resolvers) : formula.at(i);
    }
    return condition;
}

QString RuleNodeOutput(const RuleRow &row, const RuleResolvers &resolvers)
{
    const QStringList lines = requiredLines(row.result, "FIfResult");
    // A null FIfResultTyp counts as no type lines, so it throws unless FIfResult splits into no
    // lines.
    const QStringList types = row.resultTyp ? SplitFieldLines(*row.resultTyp) : QStringList();
    if (types.size() < lines.size())
        throw EvaluationError(QStringLiteral("规则输出类型的行数少于输出行数"));
    QString output;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString &line = lines.at(i);
        // Only a type of exactly "1" is resolved. A line with any other type is copied unchanged.
        if (types.at(i) != QLatin1String("1")) {
            output += line;
        } else if (line.contains(QLatin1String("Var"))) {
            const QString value = resolvers.evaluateVariable(line);
            double number = 0;
            // A number is shown with the grouped decimal pattern. "N/A" and other text are
            // escaped, because the output goes between the single quotes of the block's append
            // statement.
            if (value != QLatin1String("N/A") && IsNumberText(value, &number))
                output += FormatNumber(number, GroupedPattern(resolvers.variableDecimals(line)));
            else
                output += EscapeQuotes(value);
        } else if (line.contains(QLatin1String("Cs"))) {
            output += EscapeQuotes(resolvers.resolveParameter(line));
        } else {
            // A line typed "1" that names neither a variable nor a parameter is copied unchanged.
            output += line;
        }
    }
    return output;
}

}  // namespace corvanta
