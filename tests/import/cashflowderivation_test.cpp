#include "import/cashflowderivation.h"
#include "sheet/workbook.h"
#include "sheet/workbooktext.h"
#include "tests/sheet/qstringprint.h"
#include "tests/support/samplecompany.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace corvanta;

namespace {

QString S(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

const QString kProgram = QStringLiteral(CORVANTA_PROGRAM_DIR "/");
const QString kSample = testsupport::SampleWorkbook();

void build(Workbook &book, const QString &description)
{
    QString error;
    ASSERT_TRUE(BuildWorkbook(description, book, &error)) << error.toStdString();
}

// A small cash-flow workbook: three balance rows, two income rows, results that show which
// input went where, and the required items on sheet 4.
const char *kSmallCashFlow = R"(sheet 资产负债表
row 1 项目
row 2 货币资金
row 3 存货
sheet 现金流量表
row 1 项目
row 2 现金增加
set B2 =资产负债表!B2-资产负债表!C2
row 3 销项税额
set B3 =利润表!B2*必填项目!D10
row 4 进项税额
set B4 =利润表!B2*必填项目!D11
row 5 工资加折旧
set B5 =必填项目!C5+必填项目!C23
sheet 利润表
row 1 项目
row 2 营业收入
sheet 计算过程
sheet 必填项目
set D10 17%
set D11 17%
)";

// An organised workbook with four value columns; the balance sheet has a row more than the
// small cash-flow workbook, the cash-flow sheet a row more than its results.
const char *kOrganised = "sheet 资产负债表\n"
                         "row 1 项目\t2009年\t2008年\t2007年\t备用\n"
                         "row 2 货币资金\t900\t600\t500\t400\n"
                         "row 3 存货\t70\t60\t50\t40\n"
                         "row 4 固定资产\t1\t2\t3\t4\n"
                         "sheet 利润表\n"
                         "row 1 项目\t2009年\t2008年\t2007年\n"
                         "row 2 营业收入\t1000\t800\t=C2/2\n"
                         "row 3 营业成本\t1\t2\t3\n"
                         "sheet 现金流量表\n"
                         "row 1 项目\t2009年\t2008年\t2007年\n"
                         "row 2 现金增加\tx\tx\tx\n"
                         "row 3 销项税额\tx\tx\tx\n"
                         "row 4 进项税额\tx\tx\tx\n"
                         "row 5 工资加折旧\tx\tx\tx\n"
                         "row 6 其他\tx\tx\tx\n";

struct Fixture
{
    QTemporaryDir dir;
    QString path;
    Workbook organised;
    Workbook cashFlow;

    explicit Fixture(const char *cashFlowText = kSmallCashFlow)
    {
        Workbook file;
        build(file, S(cashFlowText));
        path = dir.filePath(QStringLiteral("$Data3"));
        EXPECT_TRUE(file.save(path)) << file.errorString().toStdString();
        build(organised, S(kOrganised));
    }

    QString column(int sheet, int col) const
    {
        QStringList texts;
        for (int r = 0; r < organised.sheet(sheet)->usedRowCount(); ++r)
            texts << organised.sheet(sheet)->text(col, r);
        return texts.join(QLatin1Char('|'));
    }
};

}  // namespace

// Which cells of the cash-flow workbook get which values, by the period column chosen.
TEST(CashFlowDerivation, PeriodColumnsGoToTheirCells)
{
    struct Case { int column; const char *balanceB, *balanceC, *incomeB; };
    const Case cases[] = {
        {1, "2009年|900|70", "2008年|600|60", "2009年|1000"},
        {2, "2008年|600|60", "2007年|500|50", "2008年|800"},
        // The last period column takes the fourth value column as the earlier balances.
        {3, "2007年|500|50", "备用|400|40", "2007年|400"},
    };
    for (const Case &c : cases) {
        Fixture f;
        CashFlowDerivation derivation(f.organised, f.cashFlow);
        QString error;
        ASSERT_TRUE(derivation.Derive(f.path, RequiredItems(), c.column, 2, c.column, &error)) << error.toStdString();
        const Sheet &balance = f.cashFlow.page(0);
        QStringList b, cc, income;
        for (int r = 0; r < balance.usedRowCount(); ++r) {
            b << balance.text(1, r);
            cc << balance.text(2, r);
        }
        for (int r = 0; r < f.cashFlow.page(2).usedRowCount(); ++r)
            income << f.cashFlow.page(2).text(1, r);
        SCOPED_TRACE(c.column);
        EXPECT_EQ(b.join(QLatin1Char('|')), S(c.balanceB));
        EXPECT_EQ(cc.join(QLatin1Char('|')), S(c.balanceC));
        EXPECT_EQ(income.join(QLatin1Char('|')), S(c.incomeB));
        // Rows below the cash-flow workbook's own rows are not copied.
        EXPECT_EQ(balance.usedRowCount(), 3);
    }
}

// An organised formula arrives as its result: its references name organised cells.
TEST(CashFlowDerivation, OrganisedFormulaIsCopiedAsItsResult)
{
    Fixture f;
    CashFlowDerivation derivation(f.organised, f.cashFlow);
    derivation.Load(f.path, nullptr);
    derivation.CopyIncomeColumn(3);
    const std::optional<Cell> cell = f.cashFlow.page(2).cell(1, 1);
    ASSERT_TRUE(cell);
    EXPECT_FALSE(cell->isFormula());
    EXPECT_EQ(cell->value, CellValue::number(400));
}

TEST(CashFlowDerivation, RequiredItemsByTaxpayerKind)
{
    struct Case { int kind; const char *wages, *depreciation; const char *d10, *d11, *c5, *c23; double sales, purchase; };
    const Case cases[] = {
        {RequiredItems::SmallScale, "1200", "300.5", "3%", "0%", "1200", "300.5", 30, 0},
        {RequiredItems::General, "", "", "17%", "17%", "", "", 170, 170},
        {RequiredItems::General, "8,650,000.00", "0", "17%", "17%", "8650000", "0", 170, 170},
    };
    for (const Case &c : cases) {
        Fixture f;
        CashFlowDerivation derivation(f.organised, f.cashFlow);
        RequiredItems items{c.kind, S(c.wages), S(c.depreciation)};
        ASSERT_TRUE(derivation.Derive(f.path, items, 1, 2, 1, nullptr));
        const Sheet &p = f.cashFlow.page(4);
        SCOPED_TRACE(c.kind);
        EXPECT_EQ(p.text(3, 9), S(c.d10));
        EXPECT_EQ(p.text(3, 10), S(c.d11));
        EXPECT_EQ(p.text(2, 4), S(c.c5));
        EXPECT_EQ(p.text(2, 22), S(c.c23));
        // The typed rates drive the formulas as 3 %, 0 % and 17 % of the income.
        EXPECT_DOUBLE_EQ(f.cashFlow.page(1).value(1, 2).toNumber(), c.sales);
        EXPECT_DOUBLE_EQ(f.cashFlow.page(1).value(1, 3).toNumber(), c.purchase);
    }
}

// The computed column goes into the target column, rows 1 to the organised sheet's last;
// rows past the results become empty and the period name stays.
TEST(CashFlowDerivation, WriteBackFillsTheTargetColumnBelowItsHeader)
{
    Fixture f;
    CashFlowDerivation derivation(f.organised, f.cashFlow);
    RequiredItems items{RequiredItems::SmallScale, QStringLiteral("100"), QStringLiteral("20")};
    ASSERT_TRUE(derivation.Derive(f.path, items, 2, 2, 3, nullptr));
    EXPECT_EQ(f.column(2, 3), S("2007年|100|24|0|120|"));
    EXPECT_EQ(f.column(2, 2), S("2008年|x|x|x|x|x"));
    EXPECT_EQ(f.organised.page(2).value(3, 1), CellValue::number(100));  // typed, so a number
}

TEST(CashFlowDerivation, FailuresLeaveTheOrganisedWorkbookAlone)
{
    struct Case { const char *cashFlow; bool missing; int target; const char *error; };
    const Case cases[] = {
        {kSmallCashFlow, true, 1, "非法的文件名 "},
        {"sheet a\nsheet b\nsheet c\nsheet d\n", false, 1, "非法页码"},
        {kSmallCashFlow, false, 0, "未选择“导入到:”的目标列，不能生成现金流量表"},
    };
    for (const Case &c : cases) {
        Fixture f(c.cashFlow);
        if (c.missing)
            QFile::remove(f.path);
        const QString before = DescribeWorkbook(f.organised);
        CashFlowDerivation derivation(f.organised, f.cashFlow);
        QString error;
        EXPECT_FALSE(derivation.Derive(f.path, RequiredItems(), 1, 2, c.target, &error));
        EXPECT_TRUE(error.startsWith(S(c.error))) << error.toStdString();
        if (c.missing) {
            EXPECT_EQ(error, S(c.error) + f.path);
        }
        EXPECT_EQ(DescribeWorkbook(f.organised), before);
    }
}

namespace {

// The row of an item in column 0 of a sheet (-1 when there is none).
int rowOf(const Sheet &sheet, const char *item)
{
    for (int r = 0; r < sheet.usedRowCount(); ++r) {
        if (sheet.text(0, r) == S(item))
            return r;
    }
    return -1;
}

}  // namespace

// The shipped cash-flow workbook on the sample company's 2025年 against figures worked out by
// hand from its statements (一般纳税人; wages and depreciation as the company states them).
// Where the company's own statement differs, the derivation estimates: the right-of-use
// assets' net growth stands for new leases, the decrease of intangibles for amortisation.
TEST(CashFlowDerivation, SampleCompany2025ByHand)
{
    Workbook organised, cashFlow;
    ASSERT_TRUE(organised.load(kSample)) << organised.errorString().toStdString();
    CashFlowDerivation derivation(organised, cashFlow);
    RequiredItems items{RequiredItems::General, QStringLiteral("72784400"), QStringLiteral("25864300")};
    QString error;
    ASSERT_TRUE(derivation.Derive(CashFlowDerivation::WorkbookPath(kProgram), items, 1, 2, 1, &error))
        << error.toStdString();
    const char *expected[] = {
        "2025年",
        // operating, direct: sales, refunds, other; inflows; goods, wages, taxes, other; outflows; net
        "517514162.25", "0", "3784275.36", "521298437.61", "337841260.72", "72784400", "22996798.7",
        "72136352.13", "505758811.55", "15539626.06",
        // investing
        "5408000", "168000", "83500", "0", "0", "5659500", "55338700", "0", "0", "0", "55338700", "-49679200",
        // financing: the lease liability grew more than the right-of-use assets
        "0", "41872323.66", "173404.06", "42045727.72", "0", "22988727.72", "0", "22988727.72", "19057000",
        // exchange, net increase, opening and closing cash
        "0", "-15082573.94", "74593953.01", "59511379.07",
        // 补充资料: net profit and its adjustments, down to the indirect net
        "34355779.47", "1716900", "3615800", "25864300", "0", "576000", "0", "-83500", "0", "-46000",
        "4988727.72", "-688000", "-968900", "574000", "-28525100.75", "-42480699.75", "16640319.37", "0",
        "15539626.06"};
    const Sheet &result = organised.page(2);
    ASSERT_EQ(result.usedRowCount(), int(std::size(expected)));
    for (int r = 0; r < result.usedRowCount(); ++r)
        EXPECT_EQ(result.text(1, r), S(expected[r])) << "row " << r << " " << result.text(0, r).toStdString();
}

// Whatever the rates and amounts, the cash increase of each period is that of 货币资金, the
// statement ends on the period's 货币资金 (the earlier balance of the last period is 0) and the
// indirect method of the 补充资料 gives the direct method's net.
TEST(CashFlowDerivation, SampleCompanyEveryPeriodEndsOnItsCash)
{
    struct Case { int column; RequiredItems items; const char *start, *end, *operating; };
    const Case cases[] = {
        {1, {RequiredItems::SmallScale, {}, {}}, "74593953.01", "59511379.07", "-10324673.94"},
        {2, {RequiredItems::General, QStringLiteral("65286200"), QStringLiteral("19638200")}, "85063841.85",
         "74593953.01", "53896061.16"},
        {3, {RequiredItems::SmallScale, QStringLiteral("57953100"), {}}, "0", "85063841.85", "-42173708.15"},
    };
    for (const Case &c : cases) {
        Workbook organised, cashFlow;
        ASSERT_TRUE(organised.load(kSample));
        CashFlowDerivation derivation(organised, cashFlow);
        ASSERT_TRUE(derivation.Derive(CashFlowDerivation::WorkbookPath(kProgram), c.items, c.column, 2, c.column, nullptr));
        const Sheet &result = organised.page(2);
        SCOPED_TRACE(c.column);
        auto at = [&](const char *item) { return result.text(c.column, rowOf(result, item)); };
        EXPECT_EQ(at("期初现金及现金等价物余额"), S(c.start));
        EXPECT_EQ(at("期末现金及现金等价物余额"), S(c.end));
        EXPECT_EQ(at("经营活动产生的现金流量净额"), S(c.operating));
        EXPECT_EQ(at("经营活动产生的现金流量净额（间接法）"), S(c.operating));
        // The direct items add up to the indirect result.
        auto number = [&](const char *item) { return result.value(c.column, rowOf(result, item)).toNumber(); };
        EXPECT_NEAR(number("经营活动现金流入小计") - number("经营活动现金流出小计"),
                    number("经营活动产生的现金流量净额"), 1e-6);
    }
}

// gnumeric, where installed, reads the filled cash-flow workbook as we save it, computes its
// formulas afresh and gets the statement we got.
TEST(CashFlowDerivation, GnumericComputesTheSameStatement)
{
    const QString ssconvert = QStandardPaths::findExecutable(QStringLiteral("ssconvert"));
    if (ssconvert.isEmpty())
        GTEST_SKIP() << "ssconvert is not installed";
    Workbook organised, cashFlow;
    ASSERT_TRUE(organised.load(kSample));
    CashFlowDerivation derivation(organised, cashFlow);
    RequiredItems items{RequiredItems::SmallScale, QStringLiteral("8650000"), QStringLiteral("2970200")};
    ASSERT_TRUE(derivation.Derive(CashFlowDerivation::WorkbookPath(kProgram), items, 2, 2, 2, nullptr));
    QTemporaryDir dir;
    const QString filled = dir.filePath(QStringLiteral("filled.xls"));
    ASSERT_TRUE(cashFlow.save(filled));

    QProcess p;
    p.start(ssconvert, {QStringLiteral("--recalc"), QStringLiteral("-S"), filled, dir.filePath(QStringLiteral("sheet_%n.csv"))});
    ASSERT_TRUE(p.waitForFinished(120000));
    QFile csv(dir.filePath(QStringLiteral("sheet_1.csv")));
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly)) << p.readAllStandardError().toStdString();
    const QStringList lines = QString::fromUtf8(csv.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    const Sheet &result = organised.page(2);
    ASSERT_EQ(lines.size(), result.usedRowCount());
    for (int r = 1; r < result.usedRowCount(); ++r) {
        bool ok = false;
        const double theirs = lines.at(r).section(QLatin1Char(','), 1, 1).toDouble(&ok);
        ASSERT_TRUE(ok) << lines.at(r).toStdString();
        EXPECT_NEAR(theirs, result.value(2, r).toNumber(), 1e-6) << "row " << r;
    }
}

// The shipped cash-flow workbook lines up, row for row, with the organised-data template:
// balance sheet with sheet 0, income statement with sheet 2, cash-flow statement with sheet 1.
TEST(CashFlowDerivation, ShippedWorkbookLinesUpWithTheOrganisedTemplate)
{
    Workbook organised, cashFlow;
    ASSERT_TRUE(organised.load(kProgram + QStringLiteral("Formats/$Data"))) << organised.errorString().toStdString();
    ASSERT_TRUE(cashFlow.load(CashFlowDerivation::WorkbookPath(kProgram)));
    ASSERT_GE(cashFlow.sheetCount(), 5);
    const std::pair<int, int> pairs[] = {{0, 0}, {1, 2}, {2, 1}};
    for (const auto &[organisedSheet, cashFlowSheet] : pairs) {
        const Sheet &a = organised.page(organisedSheet);
        const Sheet &b = cashFlow.page(cashFlowSheet);
        EXPECT_EQ(a.usedRowCount(), b.usedRowCount()) << b.name().toStdString();
        for (int r = 1; r < a.usedRowCount(); ++r)
            EXPECT_EQ(a.text(0, r), b.text(0, r)) << b.name().toStdString() << " row " << r;
    }
}
