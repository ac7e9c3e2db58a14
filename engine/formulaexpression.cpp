#include "engine/formulaexpression.h"

#include "common/numberformat.h"
#include "common/numbertext.h"
#include "engine/brackettext.h"
#include "engine/evaluationerror.h"
#include "engine/formulawrap.h"

#include <vector>

namespace corvanta {

namespace {

struct FormulaPiece
{
    int type = 0;
    QString text;
};

QString referenceValue(const QString &id, const TextFunction &evaluate, const TextFunction &decimals)
{
    // The pattern is read first: the referenced variable's FFormat exactly as stored.
    const QString pattern = DecimalPattern(decimals(id));
    const QString value = evaluate(id);
    double number = 0;
    if (!IsNumberText(value, &number))
        throw EvaluationError(QStringLiteral("公式引用的%1不是数字：%2").arg(id, value));
    return QLatin1Char('(') + FormatNumber(number, pattern) + QLatin1Char(')');
}

std::vector<FormulaPiece> resolvePieces(const QStringList &formula, const QStringList &display,
                                        const QStringList &types, const TextFunction &evaluate,
                                        const TextFunction &decimals)
{
    std::vector<FormulaPiece> pieces;
    for (qsizetype i = 0; i < formula.size(); ++i) {
        FormulaPiece piece;
        if (i >= types.size() || !IsIntegerText(types.at(i), &piece.type))
            throw EvaluationError(QStringLiteral("公式第%1行的类型不是整数").arg(i + 1));
        piece.text = formula.at(i);
        if (piece.type == kFormulaReference) {
            const QString id = BracketText(piece.text);
            piece.text.replace(QLatin1Char('[') + id + QLatin1Char(']'), referenceValue(id, evaluate, decimals));
        }
        if (i >= display.size())
            throw EvaluationError(QStringLiteral("公式第%1行缺少显示文本").arg(i + 1));
        pieces.push_back(piece);
    }
    return pieces;
}

}  // namespace

QString BuildFormulaExpression(const QStringList &formula, const QStringList &display,
                               const QStringList &types, const TextFunction &evaluate,
                               const TextFunction &decimals)
{
    QString expression;
    for (const FormulaPiece &piece : resolvePieces(formula, display, types, evaluate, decimals)) {
        if (piece.type == kFormulaPower || piece.type == kFormulaAbs)
            expression = WrapLastOperand(piece.text, expression, piece.type);
        else
            expression += piece.text;
    }
    return expression;
}

QString FormulaStatement(const QString &expression, double multiplier)
{
    return QStringLiteral("MM.Lines.text:=floattostr((") + expression + QStringLiteral(")*")
        + FormatGeneral(multiplier) + QLatin1Char(')');
}

}  // namespace corvanta
