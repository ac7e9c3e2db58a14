// Queries on the rule database: parameters, first-row reads, empty results, aggregates and
// look-up by ID.
#include "db/connection.h"
#include "db/query.h"

#include <gtest/gtest.h>

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QThread>

using namespace corvanta;

namespace {

// Runs each statement in turn on its own named SQLite connection. A failing statement ends the
// helper with a failure. The inner scope releases handles before removeDatabase.
void execAll(const QString &path, const QStringList &statements)
{
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("writer"));
        db.setDatabaseName(path);
        ASSERT_TRUE(db.open());
        QSqlQuery q(db);
        for (const QString &s : statements)
            ASSERT_TRUE(q.exec(s)) << s.toStdString();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("writer"));
}

class QueryTest : public ::testing::Test
{
protected:
    // Each test gets a fresh database: two TVariable rows, Var2 with a padded format and a null
    // FHsl. There is one TCon row with integer ID 7, and four FIfEx rows, three of them under IF1.
    // Then con connects to it.
    void SetUp() override
    {
        path = dir.filePath(QStringLiteral("$system"));
        execAll(path, {
            QStringLiteral("CREATE TABLE TVariable (FVarID TEXT, FFormat TEXT, FHsl REAL, FType INTEGER)"),
            QStringLiteral("INSERT INTO TVariable VALUES ('Var1', '2', 1.5, 0)"),
            QStringLiteral("INSERT INTO TVariable VALUES ('Var2', ' 2 ', NULL, 1)"),
            QStringLiteral("CREATE TABLE TCon (ID INTEGER, FName TEXT)"),
            QStringLiteral("INSERT INTO TCon VALUES (7, 'seven')"),
            QStringLiteral("CREATE TABLE FIfEx (ID INTEGER, FIfId TEXT, FFullId TEXT, FIfParentId TEXT, FSx INTEGER,"
                           " FIfFormula TEXT, FIfResult TEXT)"),
            QStringLiteral("INSERT INTO FIfEx VALUES (1, 'IF1', 'a', NULL, 2, 'c1', 'r1')"),
            QStringLiteral("INSERT INTO FIfEx VALUES (2, 'IF1', 'b', 'a', 1, 'c2', 'r2')"),
            QStringLiteral("INSERT INTO FIfEx VALUES (3, 'IF1', 'c', NULL, 1, 'c3', 'r3')"),
            QStringLiteral("INSERT INTO FIfEx VALUES (4, 'IF2', 'd', NULL, 1, 'c4', 'r4')"),
        });
        ASSERT_TRUE(con.connect(QStringLiteral("Data Source=") + path)) << con.errorString().toStdString();
    }

    // dir is declared first, so it is destroyed last, after con has released the file.
    QTemporaryDir dir;
    QString path;
    Connection con;
};

}  // namespace

TEST_F(QueryTest, ParametersAreTextAndMatchByName)
{
    Query q(&con);
    q.setSql(QStringLiteral("select * from TVariable where FVarID=:FVarID"));
    // Set as fvarid, the value still fills :FVarID. It keeps its spaces, and the null FHsl reads
    // as a null variant.
    q.setParameter(QStringLiteral("fvarid"), QStringLiteral("Var2"));
    ASSERT_TRUE(q.open()) << q.errorString().toStdString();
    EXPECT_EQ(q.value(QStringLiteral("FFormat")).toString(), QStringLiteral(" 2 "));
    EXPECT_TRUE(q.value(QStringLiteral("FHSL")).isNull());

    // A text parameter compared with an integer key, the same parameter twice, and a colon
    // inside a literal or a bracketed name that is no parameter.
    q.setSql(QStringLiteral("select FName, ':x' as [a:b] from TCon where ID=:ID and :id = ID"));
    // The text "7" finds the integer row with ID 7. :ID and :id take the same value. ':x' in
    // quotes and the bracketed name a:b are not treated as parameters.
    q.setParameter(QStringLiteral("ID"), QStringLiteral("7"));
    ASSERT_TRUE(q.open()) << q.errorString().toStdString();
    EXPECT_EQ(q.value(0).toString(), QStringLiteral("seven"));
    EXPECT_EQ(q.value(QStringLiteral("A:B")).toString(), QStringLiteral(":x"));

    // An unset parameter is null: nothing matches.
    q.clearParameters();
    // clearParameters keeps the statement but drops the values. Reopened with null parameters, the
    // query matches no row.
    ASSERT_TRUE(q.open());
    EXPECT_EQ(q.rowCount(), 0);
}

TEST_F(QueryTest, EmptyResultReadsNullAndUnknownFieldsAreReported)
{
    Query q(&con);
    q.setSql(QStringLiteral("select FFormat from TVariable where FVarID=:FVarID"));
    q.setParameter(QStringLiteral("FVarID"), QStringLiteral("nope"));
    ASSERT_TRUE(q.open());
    EXPECT_EQ(q.rowCount(), 0);
    // ok tells whether the field exists, not whether it holds data. On an empty result, a known
    // name or index reads null with ok true. An unknown name or out-of-range index reads null with
    // ok false.
    bool ok = false;
    EXPECT_TRUE(q.value(QStringLiteral("FFormat"), &ok).isNull());
    EXPECT_TRUE(ok);
    EXPECT_TRUE(q.value(0, &ok).isNull());
    EXPECT_TRUE(ok);
    EXPECT_TRUE(q.value(QStringLiteral("FNothing"), &ok).isNull());
    EXPECT_FALSE(ok);
    EXPECT_TRUE(q.value(3, &ok).isNull());
    EXPECT_FALSE(ok);
}

TEST_F(QueryTest, AggregatesOfNoRows)
{
    Query q(&con);
    struct Case {
        QString sql;
        QVariant expected;
    };
    // Over no rows, sum and avg give one row holding null, while count gives one row holding 0.
    // Over all rows, sum skips Var2's null FHsl, giving 1.5, and count gives 1.
    const Case cases[] = {
        {QStringLiteral("select sum(FHsl) from TVariable where FVarID='none'"), QVariant()},
        {QStringLiteral("select avg(FHsl) from TVariable where FVarID='none'"), QVariant()},
        {QStringLiteral("select count(FHsl) from TVariable where FVarID='none'"), QVariant(0)},
        {QStringLiteral("select sum(FHsl) from TVariable"), QVariant(1.5)},
        {QStringLiteral("select count(FHsl) from TVariable"), QVariant(1)},
    };
    for (const Case &c : cases) {
        q.setSql(c.sql);
        ASSERT_TRUE(q.open()) << c.sql.toStdString();
        ASSERT_EQ(q.rowCount(), 1) << c.sql.toStdString();
        const QVariant v = q.value(0);
        EXPECT_EQ(v.isNull(), c.expected.isNull()) << c.sql.toStdString();
        // Non-null answers are compared as doubles, so an integer count and a real sum are checked
        // the same way.
        if (!c.expected.isNull()) {
            EXPECT_EQ(v.toDouble(), c.expected.toDouble()) << c.sql.toStdString();
        }
    }
}

TEST_F(QueryTest, RuleRowsInOrderAndLookUpById)
{
    Query q(&con);
    // SQLite sorts nulls first, so the two rows with no parent come first by FSx: ID 3 (FSx 1),
    // then ID 1 (FSx 2). ID 2, whose parent is 'a', comes last.
    q.setSql(QStringLiteral("select * from FIfEx where FIfId=:FIfId order by FIfParentId,FSx"));
    q.setParameter(QStringLiteral("FIfId"), QStringLiteral("IF1"));
    ASSERT_TRUE(q.open());
    ASSERT_EQ(q.rowCount(), 3);
    // Null parent keys sort first, then by FSx.
    EXPECT_EQ(q.value(0, QStringLiteral("ID")).toInt(), 3);
    EXPECT_EQ(q.value(1, QStringLiteral("ID")).toInt(), 1);
    EXPECT_EQ(q.value(2, QStringLiteral("ID")).toInt(), 2);

    QVariantList values;
    // lookup finds the row whose ID matches the text and fills values with the named fields in
    // order. It fails for ID 4, which belongs to IF2 and is not in this result, for a non-numeric
    // key, and for an unknown field.
    ASSERT_TRUE(q.lookup(QStringLiteral("ID"), QStringLiteral("2"),
                         {QStringLiteral("FIfFormula"), QStringLiteral("FIfResult"), QStringLiteral("FFullId")}, &values));
    EXPECT_EQ(values, (QVariantList{QStringLiteral("c2"), QStringLiteral("r2"), QStringLiteral("b")}));
    EXPECT_FALSE(q.lookup(QStringLiteral("ID"), QStringLiteral("4"), {QStringLiteral("FIfResult")}, &values));
    EXPECT_FALSE(q.lookup(QStringLiteral("ID"), QStringLiteral("x"), {QStringLiteral("FIfResult")}, &values));
    EXPECT_FALSE(q.lookup(QStringLiteral("ID"), QStringLiteral("1"), {QStringLiteral("FMissing")}, &values));
    // locate returns the zero-based index of the matching row and compares with case: 'a' is ID 1
    // at index 1, and 'A' gives -1.
    EXPECT_EQ(q.locate(QStringLiteral("FFullId"), QStringLiteral("a")), 1);
    EXPECT_EQ(q.locate(QStringLiteral("FFullId"), QStringLiteral("A")), -1);
}

TEST_F(QueryTest, FailuresCloseTheQuery)
{
    Query q(&con);
    q.setSql(QStringLiteral("select * from TVariable"));
    ASSERT_TRUE(q.open());
    // A failed open closes the query even though the previous statement was open. The error names
    // the missing table.
    q.setSql(QStringLiteral("select * from TMissing"));
    EXPECT_FALSE(q.open());
    EXPECT_FALSE(q.isOpen());
    EXPECT_TRUE(q.errorString().contains(QStringLiteral("TMissing")));

    // A query with neither a connection nor a connection string cannot open.
    Query unconnected;
    unconnected.setSql(QStringLiteral("select 1"));
    EXPECT_FALSE(unconnected.open());
}

TEST_F(QueryTest, ReopeningRunsAgainAndOwnConnectionFollowsTheFile)
{
    // With a connection string of its own, the query opens its own connection to the same file
    // instead of using con.
    Query own;
    own.setConnectionString(QStringLiteral("Data Source=") + path);
    own.setSql(QStringLiteral("select count(*) from TVariable"));
    ASSERT_TRUE(own.open()) << own.errorString().toStdString();
    EXPECT_EQ(own.value(0).toInt(), 2);

    // Each open runs the statement again, so a row added through another connection is counted: 3
    // instead of 2.
    execAll(path, {QStringLiteral("INSERT INTO TVariable VALUES ('Var3', '', 1, 0)")});
    ASSERT_TRUE(own.open());
    EXPECT_EQ(own.value(0).toInt(), 3);

    // Another file behind the same name (as module opening writes it) is read afresh.
    QThread::msleep(20);
    const QString other = dir.filePath(QStringLiteral("other"));
    execAll(other, {QStringLiteral("CREATE TABLE TVariable (FVarID TEXT)")});
    // The old file is removed and another renamed into its place. The next open must count the new
    // file's empty table, 0, not the old rows.
    ASSERT_TRUE(QFile::remove(path));
    ASSERT_TRUE(QFile::rename(other, path));
    ASSERT_TRUE(own.open()) << own.errorString().toStdString();
    EXPECT_EQ(own.value(0).toInt(), 0);

    // Pointing at a file that does not exist makes open fail with the connection's not-found
    // message.
    own.setConnectionString(QStringLiteral("Data Source=") + dir.filePath(QStringLiteral("gone")));
    EXPECT_FALSE(own.open());
    EXPECT_TRUE(own.errorString().contains(QStringLiteral("不存在")));
}
