// The workbook connection on files written by python3-xlwt and gnumeric: sheets as tables,
// row 0 as field names, cells as numbers or texts, and the statements the program sends.
#include "db/connection.h"
#include "db/connectionstring.h"
#include "db/query.h"

#include <gtest/gtest.h>

using namespace corvanta;

namespace {

QString fixture(const char *name)
{
    return QStringLiteral(CORVANTA_FIXTURES "/db/") + QString::fromUtf8(name);
}

class WorkbookTest : public ::testing::TestWithParam<const char *>
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(con.connect(WorkbookConnStr(fixture(GetParam())))) << con.errorString().toStdString();
        q.setConnection(&con);
    }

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
    EXPECT_EQ(con.tableNames(), (QStringList{QStringLiteral("资产负债表$"), QStringLiteral("利润表$"), QStringLiteral("表头$")}));
    for (const QString &table : con.tableNames()) {
        q.setSql(QStringLiteral("select * from [") + table + QLatin1Char(']'));
        EXPECT_TRUE(q.open()) << table.toStdString() << ": " << q.errorString().toStdString();
    }

    q.setSql(QStringLiteral("select * from [资产负债表$]"));
    ASSERT_TRUE(q.open()) << q.errorString().toStdString();
    ASSERT_EQ(q.fieldCount(), 5);
    const QStringList fields = {QStringLiteral("项目"), QStringLiteral("2007年"), QStringLiteral("2009年"),
                                QStringLiteral("2008年"), QStringLiteral("备注")};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(q.fieldName(i), fields.at(i));
    EXPECT_EQ(q.rowCount(), 5);

    // Cells arrive as stored: numbers as numbers, texts as texts, empty cells as null.
    EXPECT_EQ(q.value(QStringLiteral("项目")), QVariant(QStringLiteral("货币资金")));
    EXPECT_EQ(q.value(1).typeId(), QMetaType::Double);
    EXPECT_DOUBLE_EQ(q.value(1).toDouble(), 100.5);
    EXPECT_DOUBLE_EQ(q.value(QStringLiteral("2008年")).toDouble(), 200.0);
    EXPECT_EQ(q.value(QStringLiteral("备注")), QVariant(QStringLiteral("现金")));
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
    EXPECT_EQ(fields, (QStringList{QStringLiteral("F1"), QStringLiteral("期间"), QStringLiteral("2009"),
                                   QStringLiteral("F4"), QStringLiteral("F5"), QStringLiteral("(a)")}));
    EXPECT_DOUBLE_EQ(first(QStringLiteral("select [2009] from [表头$] where F1='X'")).toDouble(), 2.0);
}

TEST_P(WorkbookTest, TheProgramsStatementsAreAnswered)
{
    struct Case {
        QString sql;
        QVariant expected;  // null: the answer is null
    };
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

INSTANTIATE_TEST_SUITE_P(Writers, WorkbookTest, ::testing::Values("organised.xls", "organised-gnumeric.xls"));

TEST(WorkbookConnection, RefusesWhatIsNoWorkbook)
{
    struct Case {
        const char *file;
        QString reason;
    };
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
