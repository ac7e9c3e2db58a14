#include "engine/formulawrap.h"

#include "engine/evaluationerror.h"

namespace corvanta {

namespace {

// Start (0-based) of the parenthesised group that ends e, widened over a POWER or ABS name
// written straight before its "(".
qsizetype groupStart(const QString &e)
{
    int depth = 0;
    for (qsizetype i = e.size() - 1; i >= 0; --i) {
        if (e.at(i) == QLatin1Char(')'))
            ++depth;
        else if (e.at(i) == QLatin1Char('('))
            --depth;
        if (depth != 0)
            continue;
        // Only the one character before the "(" is looked at: "R" ends POWER, "S" ends ABS.
        const QChar before = i > 0 ? e.at(i - 1) : QChar();
        if (before == QLatin1Char('R'))
            return qMax<qsizetype>(0, i - 5);
        if (before == QLatin1Char('S'))
            return qMax<qsizetype>(0, i - 3);
        return i;
    }
    throw EvaluationError(QStringLiteral("公式括号不配对：%1").arg(e));
}

// Start (0-based) of the operand after the last arithmetic operator; 0 when there is none.
qsizetype operandStart(const QString &e)
{
    for (qsizetype i = e.size() - 1; i >= 0; --i) {
        const QChar c = e.at(i);
        if (c == QLatin1Char('*') || c == QLatin1Char('+') || c == QLatin1Char('-') || c == QLatin1Char('/'))
            return i + 1;
    }
    return 0;
}

}  // namespace

QString WrapLastOperand(const QString &exponent, const QString &expression, int type)
{
    if (expression.isEmpty())
        throw EvaluationError(QStringLiteral("公式以POWER或ABS开头"));
    const qsizetype start = expression.endsWith(QLatin1Char(')')) ? groupStart(expression)
                                                                  : operandStart(expression);
    const QString prefix = expression.left(start);
    const QString operand = expression.mid(start);
    if (type == kFormulaPower)
        return prefix + QStringLiteral("POWER(") + operand + QLatin1Char(',') + exponent + QLatin1Char(')');
    return prefix + QStringLiteral("ABS(") + operand + QLatin1Char(')');
}

}  // namespace corvanta
