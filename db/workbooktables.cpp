#include "db/workbooktables.h"

#include "sheet/sheet.h"
#include "sheet/workbook.h"

#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

namespace corvanta {

namespace {

QString quoted(const QString &name)
{
    return QLatin1Char('"') + QString(name).replace(QLatin1String("\""), QLatin1String("\"\""))
           + QLatin1Char('"');
}

QString generatedName(int col, const QSet<QString> &taken)
{
    const QString base = QStringLiteral("F%1").arg(col + 1);
    QString name = base;
    for (int k = 2; taken.contains(name.toLower()); ++k)
        name = base + QStringLiteral("_%1").arg(k);
    return name;
}

QVariant recordValue(const CellValue &value)
{
    switch (value.type()) {
    case CellValue::Type::Number:
        return value.toNumber();
    case CellValue::Type::Text:
        return value.toText();
    case CellValue::Type::Bool:
        return value.toBool() ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
    case CellValue::Type::Empty:
    case CellValue::Type::Error:
        break;
    }
    return QVariant();
}

bool createTable(QSqlDatabase &db, const QString &table, const QStringList &fields, QString *error)
{
    QStringList columns;
    for (const QString &field : fields)
        columns << quoted(field) + QStringLiteral(" COLLATE NOCASE");
    QSqlQuery query(db);
    if (query.exec(QStringLiteral("CREATE TABLE %1 (%2)").arg(quoted(table), columns.join(QLatin1String(", ")))))
        return true;
    *error = QStringLiteral("无法建立工作表“%1”：%2").arg(table, query.lastError().text());
    return false;
}

// One record per later row that holds a cell. A row holding none gives no record: the table
// costs what the sheet holds, not its used rows times its used columns (a sheet holding A1
// and IV65536 has two records, not 65,535 of 256 nulls). Columns keep their positions.
bool insertRecords(QSqlDatabase &db, const Sheet &sheet, const QString &table, int fieldCount, QString *error)
{
    QStringList marks;
    for (int i = 0; i < fieldCount; ++i)
        marks << QStringLiteral("?");
    QSqlQuery query(db);
    if (!query.prepare(QStringLiteral("INSERT INTO %1 VALUES (%2)").arg(quoted(table), marks.join(QLatin1Char(','))))) {
        *error = QStringLiteral("无法读入工作表“%1”：%2").arg(table, query.lastError().text());
        return false;
    }
    for (int col = 0; col < fieldCount; ++col)
        query.bindValue(col, QVariant());
    std::vector<int> bound;  // the columns the record before set
    const CellMap &cells = sheet.cells();
    for (int row = 1; row < cells.rowCount(); ++row) {
        const CellMap::Row &held = cells.row(row);
        if (held.empty())
            continue;
        for (int col : bound)
            query.bindValue(col, QVariant());
        bound.clear();
        for (const CellSlot &slot : held) {
            if (slot.col >= fieldCount)
                continue;
            query.bindValue(slot.col, recordValue(sheet.valueOf(slot)));
            bound.push_back(slot.col);
        }
        if (!query.exec()) {
            *error = QStringLiteral("无法读入工作表“%1”第 %2 行：%3").arg(table).arg(row + 1).arg(query.lastError().text());
            return false;
        }
    }
    return true;
}

}  // namespace

QStringList WorkbookFieldNames(const Sheet &sheet)
{
    const int count = qMax(1, sheet.usedColumnCount());
    QStringList names;
    QSet<QString> taken;
    for (int col = 0; col < count; ++col) {
        QString name = sheet.displayText(col, 0);
        name.replace(QLatin1Char('['), QLatin1Char('(')).replace(QLatin1Char(']'), QLatin1Char(')'));
        if (name.trimmed().isEmpty() || taken.contains(name.toLower()))
            name = generatedName(col, taken);
        taken.insert(name.toLower());
        names << name;
    }
    return names;
}

bool LoadWorkbookTables(const Workbook &book, QSqlDatabase &db, QStringList *tables, QString *error)
{
    tables->clear();
    db.transaction();
    for (int i = 0; i < book.sheetCount(); ++i) {
        const Sheet &sheet = *book.sheet(i);
        const QString table = sheet.name() + QLatin1Char('$');
        const QStringList fields = WorkbookFieldNames(sheet);
        if (!createTable(db, table, fields, error) || !insertRecords(db, sheet, table, int(fields.size()), error)) {
            db.rollback();
            return false;
        }
        tables->append(table);
    }
    db.commit();
    return true;
}

}  // namespace corvanta
