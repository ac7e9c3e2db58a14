#include "report/pagenumbering.h"

namespace corvanta {

QString PageNumbering::text(int pageNo) const
{
    if (!isNumbered(pageNo))
        return QString();
    const int n = pageNo - mContentsPages - mPageOffset + 1;
    const int m = mPageCount - mContentsPages - mPageOffset + 1;
    return Text(n, m);
}

QString PageNumbering::Text(int n, int m)
{
    return QStringLiteral(" 第 %1页   共%2页").arg(n).arg(m);
}

}  // namespace corvanta
