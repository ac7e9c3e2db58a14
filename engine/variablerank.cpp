#include "engine/variablerank.h"

#include "common/numbertext.h"
#include "engine/evaluationerror.h"

namespace corvanta {

namespace {

double rankValue(const QString &value)
{
    double number = 0;
    if (!IsNumberText(value, &number))
        throw EvaluationError(QStringLiteral("排序的值不是数字：%1").arg(value));
    return number;
}

void exchangeNames(QStringList &names, qsizetype i, qsizetype j)
{
    if (i >= names.size() || j >= names.size())
        throw EvaluationError(QStringLiteral("排序缺少显示名称"));
    names.swapItemsAt(i, j);
}

}  // namespace

QString RankVariables(QStringList values, QStringList names, int n, bool returnName)
{
    const qsizetype count = values.size();
    for (qsizetype i = 0; i < count; ++i) {
        for (qsizetype j = i; j < count; ++j) {
            if (rankValue(values.at(i)) < rankValue(values.at(j))) {
                values.swapItemsAt(i, j);
                exchangeNames(names, i, j);
            }
        }
    }
    if (n < 1 || n > count)
        throw EvaluationError(QStringLiteral("排序位置%1超出范围").arg(n));
    if (!returnName)
        return values.at(n - 1);
    if (n > names.size())
        throw EvaluationError(QStringLiteral("排序缺少显示名称"));
    return names.at(n - 1);
}

}  // namespace corvanta
