#include "db/connection.h"

#include "db/connectionstring.h"
#include "db/query.h"
#include "db/workbooktables.h"
#include "sheet/workbook.h"

#include <QDateTime>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>

namespace corvanta {

namespace {

QString nextConnectionName()
{
    static int counter = 0;
    return QStringLiteral("corvanta-db-%1").arg(++counter);
}

}  // namespace

Connection::Connection()
    : mName(nextConnectionName())
{
}

Connection::~Connection()
{
    disconnect();
    const QSet<Query *> queries = mQueries;
    for (Query *query : queries)
        query->mConnection = nullptr;
}

bool Connection::connect(const QString &connStr)
{
    disconnect();
    mError.clear();
    mConnStr = connStr;
    mFileName = ConnectionProperty(connStr, QStringLiteral("Data Source"));
    mWorkbook = ConnectionProperty(connStr, QStringLiteral("Extended Properties"))
                    .contains(QLatin1String("Excel"), Qt::CaseInsensitive);
    if (mFileName.isEmpty())
        return fail(QStringLiteral("连接字符串没有指定数据文件"));
    const QFileInfo info(mFileName);
    if (!info.exists() || !info.isFile())
        return fail(QStringLiteral("数据文件“%1”不存在").arg(mFileName));
    if (!info.isReadable())
        return fail(QStringLiteral("无法读取数据文件“%1”").arg(mFileName));
    mFileSize = info.size();
    mFileTime = info.lastModified().toMSecsSinceEpoch();
    return mWorkbook ? openWorkbook(mFileName) : openSqliteFile(mFileName);
}

bool Connection::openSqliteFile(const QString &fileName)
{
    // SQLite takes an empty file for an empty database; the rule database is never empty.
    if (mFileSize == 0)
        return fail(QStringLiteral("“%1”不是有效的数据库：文件是空的").arg(fileName));
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), mName);
    db.setDatabaseName(fileName);
    db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=1000"));
    QString reason;
    if (!db.open()) {
        reason = db.lastError().text();
    } else {
        QSqlQuery probe(db);
        if (!probe.exec(QStringLiteral("SELECT count(*) FROM sqlite_master")))
            reason = probe.lastError().text();
    }
    if (!reason.isEmpty())
        return fail(QStringLiteral("“%1”不是有效的数据库：%2").arg(fileName, reason));
    mConnected = true;
    return true;
}

bool Connection::openWorkbook(const QString &fileName)
{
    Workbook book;  // loaded as the grid loads it: formulas the file holds no results for are computed
    if (!book.load(fileName))
        return fail(QStringLiteral("无法读取工作簿“%1”：%2").arg(fileName, book.errorString()));
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), mName);
    db.setDatabaseName(QStringLiteral(":memory:"));
    if (!db.open())
        return fail(QStringLiteral("无法读取工作簿“%1”：%2").arg(fileName, db.lastError().text()));
    QString error;
    if (!LoadWorkbookTables(book, db, &mSheetTables, &error))
        return fail(QStringLiteral("无法读取工作簿“%1”：%2").arg(fileName, error));
    mConnected = true;
    return true;
}

bool Connection::fail(const QString &message)
{
    disconnect();
    mError = message;
    return false;
}

void Connection::disconnect()
{
    const QSet<Query *> queries = mQueries;
    for (Query *query : queries)
        query->connectionClosed();
    mStatements.clear();  // before the database they were prepared on closes
    mConnected = false;
    mSheetTables.clear();
    if (QSqlDatabase::contains(mName)) {
        QSqlDatabase::database(mName, false).close();
        QSqlDatabase::removeDatabase(mName);
    }
}

QSqlQuery *Connection::statement(const QString &sql, QString *error)
{
    // Statements whose text carries values would pile up: past this many they start afresh.
    constexpr size_t kKeptStatements = 256;
    if (const auto kept = mStatements.find(sql); kept != mStatements.end())
        return &kept->second;
    if (mStatements.size() >= kKeptStatements)
        mStatements.clear();
    QSqlQuery query(database());
    query.setForwardOnly(true);
    if (!query.prepare(sql)) {
        *error = query.lastError().text();
        return nullptr;
    }
    return &mStatements.emplace(sql, std::move(query)).first->second;
}

bool Connection::isCurrent() const
{
    const QFileInfo info(mFileName);
    return mConnected && info.exists() && info.size() == mFileSize
           && info.lastModified().toMSecsSinceEpoch() == mFileTime;
}

QStringList Connection::tableNames() const
{
    if (!mConnected)
        return {};
    if (mWorkbook)
        return mSheetTables;
    QStringList names;
    const QStringList all = database().tables(QSql::Tables) + database().tables(QSql::Views);
    for (const QString &name : all) {
        if (!name.startsWith(QLatin1String("sqlite_"), Qt::CaseInsensitive))
            names << name;
    }
    return names;
}

QSqlDatabase Connection::database() const
{
    return mConnected ? QSqlDatabase::database(mName, false) : QSqlDatabase();
}

void Connection::attach(Query *query)
{
    mQueries.insert(query);
}

void Connection::detach(Query *query)
{
    mQueries.remove(query);
}

}  // namespace corvanta
