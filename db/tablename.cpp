#include "db/tablename.h"

namespace corvanta {

QString QuotedTableName(const QString &table)
{
    if (!table.contains(QLatin1Char(']')))
        return QLatin1Char('[') + table + QLatin1Char(']');
    return QLatin1Char('`') + QString(table).replace(QLatin1Char('`'), QStringLiteral("``")) + QLatin1Char('`');
}

}  // namespace corvanta
