// The workbook connection ("数据连接", the sheet viewer, kind-0 variables): the workbook read
// into in-memory tables, the period list taken from 资产负债表, and every table counted and
// summed as the engine's statements do. Properties: a connected workbook names its tables.
#include "fuzzsupport.h"

#include "db/connection.h"
#include "db/connectionstring.h"
#include "db/query.h"
#include "shell/dataconnection.h"

using namespace corvanta;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    fuzz::StartQt();
    const QString path = fuzz::InputFile(fuzz::Bytes(data, size), QStringLiteral("甲公司.xls"));
    Connection connection;
    if (!connection.connect(WorkbookConnStr(path))) {
        if (connection.errorString().isEmpty())
            fuzz::Violated("a refused workbook says why");
        return 0;
    }
    Query query(&connection);
    QStringList periods;
    LoadPeriods(query, periods);
    for (const QString &table : connection.tableNames()) {
        if (table.isEmpty())
            fuzz::Violated("every table has a name");
        query.close();
        query.setSql(QStringLiteral("select * from [%1]").arg(table));
        if (!query.open() || query.fieldCount() < 2)
            continue;
        const QString item = query.fieldName(0);
        const QString period = query.fieldName(1);
        query.close();
        query.setSql(QStringLiteral("select sum([%1]), count([%2]) from [%3] where [%2]='货币资金'")
                         .arg(period, item, table));
        query.open();
    }
    return 0;
}
