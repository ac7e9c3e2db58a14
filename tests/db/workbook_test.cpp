// The workbook connection on files written by python3-xlwt and gnumeric: sheets as tables,
// row 0 as field names, cells as numbers or texts, and the statements the program sends.
#include "db/connection.h"
#include "db/connectionstring.h"
#include "db/query.h"
#include "db/tablename.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace corvanta;

namespace {

// Builds a path in the db subfolder of the fixtures directory given at build time as
// CORVANTA_FIXTURES.
QString fixture(const char *name)
{
    return QStringLiteral(CORVANTA_FIXTURES "/db/") + QString::fromUtf8(name);
}

// Every TEST_P runs once for each file passed to INSTANTIATE_TEST_SUITE_P. SetUp connects con to
// that workbook and binds q to it.
class WorkbookTest : public ::testing::TestWithParam<const char *>
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(con.connect(WorkbookConnStr(fixture(GetParam())))) << con.errorString().toStdString();
        q.setConnection(&con);
    }

    // The check on open is nonfatal, so the caller's comparison still runs and reports after a
    // failed open.
    QVariant first(const QString &sql)
    {
        q.setSql(sql);
        EXPECT_TRUE(q.open()) << sql.toStdString() << ": " << q.errorString().toStdString();
        return q.value(0);
    }

    Connection con;
    Query q;
};

}  // namespace

TEST_P(WorkbookTest, SheetsAreTablesAndRowZeroNamesTheFields)
{
    EXPECT_TRUE(con.isWorkbook());
    // Sheets come back in sheet order, each name ending in $, and each opens when written in
    // square brackets.
    EXPECT_EQ(con.tableNames(), (QStringList{QStringLiteral("资产负债表$"), QStringLiteral("利润表$"), QStringLiteral("表头$")}));
    for (const QString &table : con.tableNames()) {
        q.setSql(QStringLiteral("select * from [") + table + QLatin1Char(']'));
        EXPECT_TRUE(q.open()) << table.toStdString() << ": " << q.errorString().toStdString();
    }

    q.setSql(QStringLiteral("select * from [资产负债表$]"));
    ASSERT_TRUE(q.open()) << q.errorString().toStdString();
    // Field names come from row 0 in column order, which is why 2009年 comes before 2008年. Row 0 is
    // not a record, leaving 5.
    ASSERT_EQ(q.fieldCount(), 5);
    const QStringList fields = {QStringLiteral("项目"), QStringLiteral("2007年"), QStringLiteral("2009年"),
                                QStringLiteral("2008年"), QStringLiteral("备注")};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(q.fieldName(i), fields.at(i));
    EXPECT_EQ(q.rowCount(), 5);

    // Cells arrive as stored: numbers as numbers, texts as texts, empty cells as null.
    EXPECT_EQ(q.value(QStringLiteral("项目")), QVariant(QStringLiteral("货币资金")));
    // A numeric cell arrives as a double, not as text.
    EXPECT_EQ(q.value(1).typeId(), QMetaType::Double);
    EXPECT_DOUBLE_EQ(q.value(1).toDouble(), 100.5);
    EXPECT_DOUBLE_EQ(q.value(QStringLiteral("2008年")).toDouble(), 200.0);
    EXPECT_EQ(q.value(QStringLiteral("备注")), QVariant(QStringLiteral("现金")));
    // value(row, name) and value(row, index) read a chosen record: record 2's 2009 cell and record
    // 1's remark are empty and read null.
    EXPECT_TRUE(q.value(2, QStringLiteral("2009年")).isNull());
    EXPECT_TRUE(q.value(1, QStringLiteral("备注")).isNull());
    EXPECT_EQ(q.value(4, 2), QVariant(QStringLiteral("保留")));
}

TEST_P(WorkbookTest, HeadersEmptyNumericOrRepeatedGetNames)
{
    q.setSql(QStringLiteral("select * from [表头$]"));
    ASSERT_TRUE(q.open()) << q.errorString().toStdString();
    QStringList fields;
    for (int i = 0; i < q.fieldCount(); ++i)
        fields << q.fieldName(i);
    // Empty headers become F plus the one-based column number, as in F1, F4 and F5. Other headers
    // keep their text, so a number header keeps its digits.
    EXPECT_EQ(fields, (QStringList{QStringLiteral("F1"), QStringLiteral("期间"), QStringLiteral("2009"),
                                   QStringLiteral("F4"), QStringLiteral("F5"), QStringLiteral("(a)")}));
    // The numeric field name is bracketed, and the generated name F1 works in a WHERE clause.
    EXPECT_DOUBLE_EQ(first(QStringLiteral("select [2009] from [表头$] where F1='X'")).toDouble(), 2.0);
}

TEST_P(WorkbookTest, TheProgramsStatementsAreAnswered)
{
    struct Case {
        QString sql;
        QVariant expected;  // null: the answer is null
    };
    // The same rules as SQL aggregates hold: sum and avg over no matching rows give null, and
    // count gives 0. Count skips empty cells, giving 4 for the 2009 column.
    const Case cases[] = {
        {QStringLiteral("select [2009年] from [资产负债表$] where [项目]='应收账款'"), 70.0},
        {QStringLiteral("select [2008年] from [利润表$] "), 1200.0},
        {QStringLiteral("select sum([2009年]) from [资产负债表$] where [项目]='货币资金' or [项目]='应收账款'"), 370.25},
        {QStringLiteral("select sum([2009年]) from [资产负债表$] where [项目]='没有'"), QVariant()},
        {QStringLiteral("select avg([2008年]) from [资产负债表$] where [项目]<>'审计意见'"), 152.5},
        {QStringLiteral("select avg([2008年]) from [资产负债表$] where [项目]='没有'"), QVariant()},
        {QStringLiteral("select count([2009年]) from [资产负债表$] "), 4.0},
        {QStringLiteral("select count([2009年]) from [资产负债表$] where [项目]='没有'"), 0.0},
        {QStringLiteral("select sum([2007年]) from [利润表$]"), 1701.0},
    };
    for (const Case &c : cases) {
        const QVariant v = first(c.sql);
        EXPECT_EQ(v.isNull(), c.expected.isNull()) << c.sql.toStdString();
        if (!c.expected.isNull()) {
            EXPECT_DOUBLE_EQ(v.toDouble(), c.expected.toDouble()) << c.sql.toStdString();
        }
    }

    // A plain statement matching several rows gives the first one delivered.
    q.setSql(QStringLiteral("select [2008年] from [利润表$] where [项目]=:item"));
    q.setParameter(QStringLiteral("item"), QStringLiteral("营业收入"));
    ASSERT_TRUE(q.open());
    EXPECT_DOUBLE_EQ(q.value(0).toDouble(), 1200.0);
}

// Both fixture files must give identical answers to every test above.
INSTANTIATE_TEST_SUITE_P(Writers, WorkbookTest, ::testing::Values("organised.xls", "organised-gnumeric.xls"));

TEST(WorkbookConnection, RefusesWhatIsNoWorkbook)
{
    struct Case {
        const char *file;
        QString reason;
    };
    // A file that is no workbook and a missing file are both refused. Each message holds its
    // reason and the file name.
    const Case cases[] = {
        {"notaworkbook.xls", QStringLiteral("非法的流格式")},
        {"missing.xls", QStringLiteral("不存在")},
    };
    for (const Case &c : cases) {
        Connection con;
        EXPECT_FALSE(con.connect(WorkbookConnStr(fixture(c.file)))) << c.file;
        EXPECT_FALSE(con.isConnected()) << c.file;
        EXPECT_TRUE(con.errorString().contains(c.reason)) << c.file << ": " << con.errorString().toStdString();
        EXPECT_TRUE(con.errorString().contains(QString::fromUtf8(c.file))) << c.file;
    }
}

TEST(WorkbookConnection, QueryWithItsOwnConnectionString)
{
    Query q;
    // A new connection string makes the next open read the new file. An empty string leaves
    // nothing to open.
    q.setConnectionString(WorkbookConnStr(fixture("organised.xls")));
    q.setSql(QStringLiteral("select sum([2009年]) from [资产负债表$] where [项目]='资产总计'"));
    ASSERT_TRUE(q.open()) << q.errorString().toStdString();
    EXPECT_DOUBLE_EQ(q.value(0).toDouble(), 370.25);

    q.setConnectionString(WorkbookConnStr(fixture("twocolumns.xls")));
    q.setSql(QStringLiteral("select [2009年] from [资产负债表$]"));
    ASSERT_TRUE(q.open()) << q.errorString().toStdString();
    EXPECT_DOUBLE_EQ(q.value(0).toDouble(), 2.0);

    q.setConnectionString(QString());
    EXPECT_FALSE(q.open());
}

// python3-xlwt stores formulas without results: the connection computes them as the file is
// read, the same as the grid shows them, so the engine sees the totals.
TEST(WorkbookConnection, FormulasWithoutStoredResultsGiveTheirValues)
{
    Connection con;
    // Each formula's value must arrive as a double, whether a plain total or a ratio such as
    // 0.1717.
    ASSERT_TRUE(con.connect(WorkbookConnStr(fixture("organised-formulas.xls")))) << con.errorString().toStdString();
    Query q(&con);
    const struct
    {
        const char *sql;
        double expected;
    } cases[] = {
        {"select [2009年] from [资产负债表$] where [项目]='资产总计'", 175.75},
        {"select [2007年] from [资产负债表$] where [项目]='资产总计'", 120},
        {"select [2009年] from [资产负债表$] where [项目]='增长率'", 0.1717},
        {"select sum([2008年]) from [资产负债表$] where [项目]<>'资产总计' and [项目]<>'增长率'", 150},
    };
    for (const auto &c : cases) {
        q.setSql(QString::fromUtf8(c.sql));
        ASSERT_TRUE(q.open()) << c.sql << ": " << q.errorString().toStdString();
        EXPECT_EQ(q.value(0).typeId(), QMetaType::Double) << c.sql;
        EXPECT_DOUBLE_EQ(q.value(0).toDouble(), c.expected) << c.sql;
    }
}

// A table has a record for each row that holds a cell, not one per row of the used range:
// sheets holding only A1 and IV65536 give one record each of 256 fields, the last one set.
TEST(WorkbookConnection, TablesHoldTheRowsThatHoldCells)
{
    Connection con;
    // Only A1 can name a field, so the other 255 get generated names, the last being F256 at index
    // 255. Counting F256 on S7 sees its one value.
    ASSERT_TRUE(con.connect(WorkbookConnStr(fixture("crafted/corners_30.xls")))) << con.errorString().toStdString();
    ASSERT_EQ(con.tableNames().size(), 30);
    Query q(&con);
    q.setSql(QStringLiteral("select * from [S30$]"));
    ASSERT_TRUE(q.open()) << q.errorString().toStdString();
    EXPECT_EQ(q.fieldCount(), 256);
    ASSERT_EQ(q.rowCount(), 1);
    EXPECT_DOUBLE_EQ(q.value(255).toDouble(), 30.0);
    EXPECT_TRUE(q.value(1).isNull());
    q.setSql(QStringLiteral("select count(F256) from [S7$]"));
    ASSERT_TRUE(q.open());
    EXPECT_DOUBLE_EQ(q.value(0).toDouble(), 1.0);

    // Rows of bordered blank cells below the data add no records.
    ASSERT_TRUE(con.connect(WorkbookConnStr(QStringLiteral(CORVANTA_FIXTURES "/sheet/xlwt_formats.xls"))));
    Query formats(&con);
    formats.setSql(QStringLiteral("select * from [格式$]"));
    ASSERT_TRUE(formats.open()) << formats.errorString().toStdString();
    EXPECT_EQ(formats.rowCount(), 2);
}

// A workbook path ending (or starting) in a blank keeps it through the connection string.
TEST(WorkbookConnection, PathsWithBlanksAtTheirEndsConnect)
{
    QTemporaryDir dir;
    for (const QString &name : {QStringLiteral("organised.xls "), QStringLiteral(" organised.xls"),
                                QStringLiteral("a;b .xls  ")}) {
        // Each name has blanks at one or both ends, and one also holds a semicolon. Data Source
        // must read back exactly before the connect is tried.
        const QString path = dir.filePath(name);
        ASSERT_TRUE(QFile::copy(fixture("organised.xls"), path));
        const QString connStr = WorkbookConnStr(path);
        EXPECT_EQ(ConnectionProperty(connStr, QStringLiteral("Data Source")), path);
        Connection con;
        EXPECT_TRUE(con.connect(connStr)) << name.toStdString() << ": " << con.errorString().toStdString();
    }
    // The system's own string, built by concatenation, keeps a trailing blank too.
    const QString plain = QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=/d/甲公司.xls ;Extended Properties=Excel 8.0");
    // An unquoted value is read up to its semicolon with its trailing blank kept.
    EXPECT_EQ(ConnectionProperty(plain, QStringLiteral("Data Source")), QStringLiteral("/d/甲公司.xls "));
}

// Table names a statement cannot bracket (they hold "]") are quoted otherwise, so a sheet of
// any name opens in the sheet viewer.
TEST(WorkbookConnection, TableNamesHoldingBracketsAreQuoted)
{
    // A name without ] is bracketed. Otherwise it goes between backticks with any backtick inside
    // doubled, as x`]$ becomes `x``]$`.
    const std::pair<const char *, const char *> names[] = {
        {"资产负债表$", "[资产负债表$]"}, {"a]b$", "`a]b$`"}, {"x`]$", "`x``]$`"}};
    for (const auto &[table, quoted] : names)
        EXPECT_EQ(QuotedTableName(QString::fromUtf8(table)), QString::fromUtf8(quoted));

    Connection con;
    ASSERT_TRUE(con.connect(WorkbookConnStr(QStringLiteral(CORVANTA_FIXTURES "/sheet/crafted/odd_sheet_names.xls"))))
        << con.errorString().toStdString();
    Query q(&con);
    // Every sheet of this fixture, a]b$ among them, must open when named through QuotedTableName.
    for (const QString &table : con.tableNames()) {
        q.setSql(QStringLiteral("select * from ") + QuotedTableName(table));
        EXPECT_TRUE(q.open()) << table.toStdString() << ": " << q.errorString().toStdString();
    }
    EXPECT_TRUE(con.tableNames().contains(QStringLiteral("a]b$")));
}
