// Connection strings and connecting to the rule database: what opens, what is refused and why.
#include "db/connection.h"
#include "db/connectionstring.h"
#include "db/query.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>

using namespace corvanta;

namespace {

// Writes an SQLite database at path with a table TCs holding one row.
void writeRuleDatabase(const QString &path)
{
    {
        // A named connection keeps this writer apart from the connections the code under test
        // opens. The inner scope destroys db and q before removeDatabase runs.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("writer"));
        db.setDatabaseName(path);
        ASSERT_TRUE(db.open());
        QSqlQuery q(db);
        ASSERT_TRUE(q.exec(QStringLiteral("CREATE TABLE TCs (FCsID TEXT, FCsName TEXT)")));
        ASSERT_TRUE(q.exec(QStringLiteral("INSERT INTO TCs VALUES ('Cs1', '第1期')")));
        // The view lets the connect test show that tableNames lists views as well as tables.
        ASSERT_TRUE(q.exec(QStringLiteral("CREATE VIEW VCs AS SELECT * FROM TCs")));
    }
    QSqlDatabase::removeDatabase(QStringLiteral("writer"));
}

}  // namespace

TEST(ConnectionString, PropertiesReadBackWhole)
{
    // The root ends in a slash and the builder adds another before Formats, so the Data Source
    // holds a double slash.
    const QString sys = SystemDbConnStr(QStringLiteral("/opt/corvanta/"));
    EXPECT_EQ(ConnectionProperty(sys, QStringLiteral("Data Source")), QStringLiteral("/opt/corvanta//Formats/$system"));
    // Property names match without regard to case, and a value written as two double quotes reads
    // back as empty.
    EXPECT_EQ(ConnectionProperty(sys, QStringLiteral("extended properties")), QString());
    EXPECT_EQ(ConnectionProperty(sys, QStringLiteral("Mode")), QStringLiteral("Share Deny None"));
    EXPECT_EQ(ConnectionProperty(sys, QStringLiteral("Jet OLEDB:SFP")), QStringLiteral("False"));
    EXPECT_FALSE(sys.endsWith(QLatin1Char(';')));

    // A plain path goes into the string unquoted, and this string has no trailing semicolon
    // either.
    const QString book = WorkbookConnStr(QStringLiteral("/home/u/甲公司.xls"));
    EXPECT_EQ(book, QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=/home/u/甲公司.xls;"
                                   "Extended Properties=Excel 8.0;Persist Security Info=False"));
    EXPECT_EQ(ConnectionProperty(book, QStringLiteral("Extended Properties")), QStringLiteral("Excel 8.0"));

    // A path with a semicolon or a quote would break the string: it is quoted.
    const QString odd = QStringLiteral("/tmp/a;b \"c\".xls");
    // A Data Source holding a semicolon and double quotes reads back unchanged. A value inside
    // single quotes may hold a semicolon.
    EXPECT_EQ(ConnectionProperty(WorkbookConnStr(odd), QStringLiteral("Data Source")), odd);
    EXPECT_EQ(ConnectionProperty(QStringLiteral("A=1;B='x;y'"), QStringLiteral("B")), QStringLiteral("x;y"));
}

TEST(ConnectionString, SystemStringIsTheFivePieces)
{
    const QString expected = QStringLiteral(
        "Provider=Microsoft.Jet.OLEDB.4.0;User ID=Admin;Data Source=/p//Formats/$system;Mode=Share Deny None;"
        "Extended Properties=\"\";Persist Security Info=False;Jet OLEDB:System database=\"\";"
        "Jet OLEDB:Registry Path=\"\";Jet OLEDB:Database Password=\"\";Jet OLEDB:Engine Type=5;"
        "Jet OLEDB:Database Locking Mode=1;Jet OLEDB:Global Partial Bulk Ops=2;"
        "Jet OLEDB:Global Bulk Transactions=1;Jet OLEDB:New Database Password=\"\";"
        "Jet OLEDB:Create System Database=False;Jet OLEDB:Encrypt Database=False;"
        "Jet OLEDB:Don't Copy Locale on Compact=False;Jet OLEDB:Compact Without Replica Repair=False;"
        "Jet OLEDB:SFP=False");
    // Compared whole: the order and spelling of every property count, and so does the missing
    // trailing semicolon.
    EXPECT_EQ(SystemDbConnStr(QStringLiteral("/p/")), expected);
}

TEST(Connection, OpensTheRuleDatabaseThroughTheSystemString)
{
    QTemporaryDir dir;
    ASSERT_TRUE(QDir().mkpath(dir.filePath(QStringLiteral("Formats"))));
    // The database goes at Formats/$system under the directory, where SystemDbConnStr points when
    // given the directory plus a slash.
    writeRuleDatabase(dir.filePath(QStringLiteral("Formats/$system")));

    Connection con;
    ASSERT_TRUE(con.connect(SystemDbConnStr(dir.path() + QLatin1Char('/')))) << con.errorString().toStdString();
    EXPECT_TRUE(con.isConnected());
    EXPECT_FALSE(con.isWorkbook());
    EXPECT_EQ(con.tableNames(), (QStringList{QStringLiteral("TCs"), QStringLiteral("VCs")}));

    Query q(&con);
    // The parameter name matches :FCsID, and the trailing blank in the statement does no harm.
    // Fields are read without regard to case, so fcsname finds FCsName.
    q.setSql(QStringLiteral("select * from TCs where FCsID=:FCsID "));
    q.setParameter(QStringLiteral("FCsID"), QStringLiteral("Cs1"));
    ASSERT_TRUE(q.open());
    EXPECT_EQ(q.value(QStringLiteral("fcsname")).toString(), QStringLiteral("第1期"));

    // Disconnecting also closes the query on this connection: afterwards it reads null and cannot
    // reopen.
    con.disconnect();
    EXPECT_FALSE(con.isConnected());
    EXPECT_FALSE(q.isOpen());
    EXPECT_TRUE(q.value(QStringLiteral("FCsName")).isNull());
    EXPECT_FALSE(q.open());
}

TEST(Connection, RefusesWhatIsNotARuleDatabase)
{
    QTemporaryDir dir;
    const QString empty = dir.filePath(QStringLiteral("empty"));
    const QString text = dir.filePath(QStringLiteral("text"));
    // The first file has zero bytes. The second repeats a line of text to over a thousand bytes,
    // enough to be read as a header, yet it is no database.
    QFile(empty).open(QIODevice::WriteOnly);
    QFile t(text);
    ASSERT_TRUE(t.open(QIODevice::WriteOnly));
    t.write(QByteArray("SQLite format 2? no, just some text that is long enough to be read as a header page\n")
                .repeated(20));
    t.close();

    struct Case {
        const char *what;
        QString connStr;
        QString reason;
    };
    // A missing path and a folder give one reason, a string without Data Source another, and a
    // file that holds no database a third.
    const Case cases[] = {
        {"missing file", QStringLiteral("Data Source=") + dir.filePath(QStringLiteral("none")), QStringLiteral("不存在")},
        {"a folder", QStringLiteral("Data Source=") + dir.path(), QStringLiteral("不存在")},
        {"no data source", QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Mode=Read"), QStringLiteral("没有指定")},
        {"empty file", QStringLiteral("Data Source=") + empty, QStringLiteral("不是有效的数据库")},
        {"text file", QStringLiteral("Data Source=") + text, QStringLiteral("不是有效的数据库")},
    };
    for (const Case &c : cases) {
        Connection con;
        EXPECT_FALSE(con.connect(c.connStr)) << c.what;
        EXPECT_FALSE(con.isConnected()) << c.what;
        EXPECT_TRUE(con.errorString().contains(c.reason)) << c.what << ": " << con.errorString().toStdString();
    }
    // Connecting must not create the missing file.
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("none"))));  // never created by connecting
}

TEST(Connection, QueryOutlivingItsConnectionIsClosed)
{
    QTemporaryDir dir;
    writeRuleDatabase(dir.filePath(QStringLiteral("db")));
    // The query is declared outside the connection's scope so it outlives it. Destroying the
    // Connection detaches the query, leaving it without a connection and closed.
    Query q;
    {
        Connection con;
        ASSERT_TRUE(con.connect(QStringLiteral("Data Source=") + dir.filePath(QStringLiteral("db"))));
        q.setConnection(&con);
        q.setSql(QStringLiteral("select count(*) from TCs"));
        ASSERT_TRUE(q.open());
        EXPECT_EQ(q.value(0).toInt(), 1);
    }
    EXPECT_EQ(q.connection(), nullptr);
    EXPECT_FALSE(q.isOpen());
    EXPECT_FALSE(q.open());
}

TEST(Connection, RefusesALockedRuleDatabase)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("db"));
    writeRuleDatabase(path);
    {
        QSqlDatabase holder = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("holder"));
        holder.setDatabaseName(path);
        ASSERT_TRUE(holder.open());
        QSqlQuery lock(holder);
        // BEGIN EXCLUSIVE on the holder connection locks the file, so connect must fail, and its
        // message must name the path.
        ASSERT_TRUE(lock.exec(QStringLiteral("BEGIN EXCLUSIVE")));

        Connection con;
        EXPECT_FALSE(con.connect(QStringLiteral("Data Source=") + path));
        EXPECT_TRUE(con.errorString().contains(path)) << con.errorString().toStdString();

        ASSERT_TRUE(lock.exec(QStringLiteral("ROLLBACK")));
        // After the rollback releases the lock, the same Connection object connects, so a failed
        // connect leaves it usable.
        EXPECT_TRUE(con.connect(QStringLiteral("Data Source=") + path)) << con.errorString().toStdString();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("holder"));
}
