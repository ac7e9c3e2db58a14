#include "engine/variablerank.h"

#include "common/numbertext.h"
#include "engine/evaluationerror.h"

#include <algorithm>
#include <vector>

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
    if (count > kMaxRankEntries)
        throw EvaluationError(QStringLiteral("排序的变量过多：%1 个，最多 %2 个").arg(count).arg(kMaxRankEntries));
    // Every value takes part in the first pass, so a value that is no number fails whatever n is.
    std::vector<double> numbers;
    numbers.reserve(size_t(count));
    for (const QString &value : values)
        numbers.push_back(rankValue(value));
    // A pass fixes its place for good; with every name present no later pass can fail, so the
    // passes after place n change nothing the answer shows.
    const qsizetype passes = names.size() >= count ? std::min<qsizetype>(count, std::max(n, 0)) : count;
    for (qsizetype i = 0; i < passes; ++i) {
        for (qsizetype j = i; j < count; ++j) {
            if (numbers[size_t(i)] < numbers[size_t(j)]) {
                std::swap(numbers[size_t(i)], numbers[size_t(j)]);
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
