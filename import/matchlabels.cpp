#include "import/matchlabels.h"

#include <algorithm>

namespace corvanta {

// Bijective base 26: a remainder of 0 is the letter Z and borrows one from the next place.
QString ColumnLetters(int n)
{
    QString reversed;
    while (n >= 1) {
        const int r = n % 26;
        reversed.append(r == 0 ? QLatin1Char('Z') : QLatin1Char(char('A' + r - 1)));
        if (r == 0)
            n -= 26;
        n /= 26;
    }
    std::reverse(reversed.begin(), reversed.end());
    return reversed;
}

QString NameColumnCaption(int column)
{
    return QStringLiteral("当前导入名称列为：[") + ColumnLetters(column + 1) + QStringLiteral("] 列");
}

QString DataColumnCaption(int column)
{
    return QStringLiteral("当前导入数据列为：[") + ColumnLetters(column + 1) + QStringLiteral("] 列");
}

}  // namespace corvanta
