// The idioms the module writers' guide (data/modules/README.md) teaches, compiled from
// tests/fixtures/modules/idioms.module and filled by the engine against a workbook written by
// python3-xlwt: what the engine yields for a missing period and a zero divisor, and how the
// module words them; growth rates, rule outputs inside sentences and number formats.
#include "tests/tools/modulerun.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace moduletest;

namespace {

const char kItems[] = "sheet 资产负债表\nrow 1 项目\nrow 2 存货\nrow 3 应收账款\nrow 4 流动资产合计\nrow 5 流动负债合计\n"
                      "sheet 利润表\nrow 1 项目\nrow 2 营业收入\nrow 3 净利润\n";

// Three years; 应收账款 is zero in the analysis period, 流动负债 in the first reference period,
// 存货 and 净利润 in the second.
const char kWorkbookScript[] = R"(
import sys, xlwt
book = xlwt.Workbook(encoding='utf-8')
sheets = {
    '资产负债表': [('存货', 1200000.5, 1000000, 0), ('应收账款', 0, 300, 200),
                   ('流动资产合计', 5000000, 4000000, 3000000), ('流动负债合计', 2500000, 0, 1500000)],
    '利润表': [('营业收入', 10000000, 8000000, 8000000), ('净利润', -500000, 200000, 0)],
}
for name, rows in sheets.items():
    s = book.add_sheet(name)
    for c, h in enumerate(['项目', '2025年', '2024年', '2023年']):
        s.write(0, c, h)
    for r, row in enumerate(rows, start=1):
        for c, v in enumerate(row):
            s.write(r, c, v)
book.save(sys.argv[1])
)";

class ModuleIdioms : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        dir = new QTemporaryDir;
        workbook = dir->filePath(QStringLiteral("示例公司.xls"));
        QProcess python;
        python.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), QString::fromUtf8(kWorkbookScript), workbook});
        ASSERT_TRUE(python.waitForFinished(30000));
        ASSERT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
        module = dir->filePath(QStringLiteral("idioms.tqm"));
        compiled = new corvanta::modsource::CompiledModule;
        ASSERT_TRUE(compileModule(QStringLiteral("idioms.module"),
                                  readText(QStringLiteral(CORVANTA_FIXTURES "/modules/idioms.module")),
                                  QString::fromUtf8(kItems), module, compiled));
    }
    static void TearDownTestSuite()
    {
        delete compiled;
        delete dir;
    }

    static Filled fillWith(const QStringList &periods, const QStringList &evaluate = {}, bool listCharts = false)
    {
        QStringList ids;
        for (const QString &key : evaluate)
            ids << compiled->idOf(key);
        Filled f = fill(module, workbook, Periods{periods}, ids, listCharts);
        EXPECT_EQ(f.exitCode, 0) << f.errors.toStdString();
        return f;
    }
    static QString id(const QString &key) { return compiled->idOf(key); }
    static QString value(const Filled &f, const QString &key) { return f.values.value(id(key), QStringLiteral("<none>")); }

    static QTemporaryDir *dir;
    static QString workbook, module;
    static corvanta::modsource::CompiledModule *compiled;
};

QTemporaryDir *ModuleIdioms::dir = nullptr;
QString ModuleIdioms::workbook;
QString ModuleIdioms::module;
corvanta::modsource::CompiledModule *ModuleIdioms::compiled = nullptr;

const QStringList kThree{QStringLiteral("2025年"), QStringLiteral("2024年"), QStringLiteral("2023年")};
const QStringList kTwo{QStringLiteral("2025年"), QStringLiteral("2024年")};
const QStringList kOne{QStringLiteral("2025年")};

}  // namespace

// What the engine itself yields, before any display: a divisor that is zero when the formula is
// compiled gives 100000000, 0/0 and a division by zero at run time (inside 绝对值) give N/A, a
// period that was not chosen gives N/A.
TEST_F(ModuleIdioms, EngineYieldsNAAnd100000000WhereTheModuleMustWordTheCase)
{
    const Filled three = fillWith(kThree, {"流动比率@2", "周转率@1", "零比零", "运行时除零", "存货@3", "流动比率@1"});
    EXPECT_EQ(value(three, "流动比率@2"), QStringLiteral("100000000"));
    EXPECT_EQ(value(three, "周转率@1"), QStringLiteral("100000000"));
    EXPECT_EQ(value(three, "零比零"), QStringLiteral("N/A"));
    EXPECT_EQ(value(three, "运行时除零"), QStringLiteral("N/A"));
    EXPECT_EQ(value(three, "存货@3"), QStringLiteral("0.00"));
    EXPECT_EQ(value(three, "流动比率@1"), QStringLiteral("2"));  // a formula's own result: general format

    const Filled two = fillWith(kTwo, {"存货@3", "流动比率@3"});
    EXPECT_EQ(value(two, "存货@3"), QStringLiteral("N/A"));
    EXPECT_EQ(value(two, "流动比率@3"), QStringLiteral("N/A"));
}

// The report never shows those: "—" in the table, and the rules' own words in the sentences.
TEST_F(ModuleIdioms, ReportWordsMissingPeriodsAndZeroDivisors)
{
    const struct {
        QStringList periods;
        const char *threePeriods;
        const char *growth;
        QStringList row;  // 流动比率 for the three periods
        QStringList heads;
    } cases[] = {
        {kThree, "三期存货依次为0.00、1,000,000.00、1,200,000.50元。", "净利润下降350.00%。",
         {"2.00", "—", "2.00"}, {"2025年", "2024年", "2023年"}},
        {kTwo, "未选第二参照期，只比较两期。", "净利润下降350.00%。", {"2.00", "—", "—"}, {"2025年", "2024年", "—"}},
        {kOne, "未选参照期。", "未选参照期。", {"2.00", "—", "—"}, {"2025年", "—", "—"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.periods.join(QLatin1Char(',')).toStdString());
        const Filled f = fillWith(c.periods);
        EXPECT_EQ(f.tagged(id("结论")), QStringLiteral("流动性较强。期末没有应收账款，不计算应收账款周转率。"));
        EXPECT_EQ(f.tagged(id("三期")), QString::fromUtf8(c.threePeriods));
        EXPECT_EQ(f.tagged(id("增长")), QString::fromUtf8(c.growth));
        QStringList heads, row;
        for (int col = 1; col <= 3; ++col) {
            for (const QString &line : f.lines) {
                if (line.startsWith(QStringLiteral("  cell 0,%1: ").arg(col)))
                    heads << line.section(QLatin1Char('\t'), 3);
                if (line.startsWith(QStringLiteral("  cell 1,%1: ").arg(col)))
                    row << line.section(QLatin1Char('\t'), 3);
            }
        }
        EXPECT_EQ(heads, c.heads);
        EXPECT_EQ(row, c.row);
        for (const QString &line : f.lines)
            EXPECT_FALSE(line.contains(QLatin1String("N/A")) || line.contains(QLatin1String("100000000"))) << line.toStdString();
    }
}

// The chart of the table draws what the table shows as "—" as no point at all: a period not
// chosen leaves its category out, a zero divisor leaves a gap; never a 0.
TEST_F(ModuleIdioms, ChartsLeaveOutWhatTheTableShowsAsMissing)
{
    const QString ratio = QStringLiteral("chart\t存货\tbar\t流动比率\t");
    const QString stock = QStringLiteral("chart\t存货\tbar\t存货\t");
    const struct {
        QStringList periods;
        QStringList charts;
    } cases[] = {
        {kThree,
         {ratio + "2025年\t2.00\t2024年\t—\t2023年\t2.00", stock + "2025年\t1,200,000.50\t2024年\t1,000,000.00\t2023年\t0.00"}},
        {kTwo, {ratio + "2025年\t2.00\t2024年\t—", stock + "2025年\t1,200,000.50\t2024年\t1,000,000.00"}},
        {kOne, {ratio + "2025年\t2.00", stock + "2025年\t1,200,000.50"}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(fillWith(c.periods, {}, true).charts, c.charts) << c.periods.join(QLatin1Char(',')).toStdString();
}

// Numbers in the report: grouped by thousands with the variable's decimals (小数 0 rounds half
// away from zero), negative with a minus sign; a sum over two items; a rank's label; a growth
// rate over the absolute value of its base; 最小 and 最大, which the script lacks.
TEST_F(ModuleIdioms, NumbersAreFormattedWithTheirDecimals)
{
    const Filled f = fillWith(kThree);
    EXPECT_EQ(f.tagged(id("存货@1")), QStringLiteral("1,200,000.50"));
    EXPECT_EQ(f.tagged(id("存货整数@1")), QStringLiteral("1,200,001"));
    EXPECT_EQ(f.tagged(id("净利润@1")), QStringLiteral("-500,000.00"));
    EXPECT_EQ(f.tagged(id("存货与应收@1")), QStringLiteral("1,200,000.50"));
    QStringList paragraph;
    for (const auto &entry : f.texts())
        paragraph << entry.second;
    const QString all = paragraph.join(QString());
    EXPECT_TRUE(all.contains(QStringLiteral("收入最高的是分析期。"))) << all.toStdString();
    EXPECT_TRUE(all.contains(QStringLiteral("收入增长25.00%；存货比上期增加200,000.50元；流动比率封顶1.50，净利润保底0.00元。")))
        << all.toStdString();
    EXPECT_TRUE(f.lines.contains(QStringLiteral("picture\t450x300\t存货")));
}
