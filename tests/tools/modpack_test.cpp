// The module compiler's checks: sources with a slip are refused with the file, the line and a
// message that says what to write instead; the shipped modules compile against the standard
// items; the modpack tool fails the build on a bad source.
#include "tests/tools/modulerun.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace corvanta::modsource;

namespace {

const char kItems[] = "sheet 资产负债表\nrow 1 项目\nrow 2 存货\nrow 3 流动资产合计\nrow 4 流动负债合计\nrow 5 存货\n"
                      "row 6 货币资金\nsheet 利润表\nrow 1 项目\nrow 2 营业收入\n"
                      "sheet 现金流量表\nrow 1 项目\nrow 2 销售商品、提供劳务收到的现金\nrow 3 收到的税费返还\n";

// Lines 1 to 8; a case's own lines follow from line 9.
const char kHead[] = "模块 测试\n"
                     "数据\n"
                     "  流动资产 = 资产负债表:流动资产合计\n"
                     "  流动负债 = 资产负债表:流动负债合计\n"
                     "  收入 = 利润表:营业收入\n"
                     "  整数 = 资产负债表:货币资金 [小数 0]\n"
                     "公式\n"
                     "  流动比率 = 流动资产 / 流动负债\n";

QStringList compileErrors(const QString &text)
{
    ItemCatalog items;
    items.parse(QString::fromUtf8(kItems));
    ModuleCompiler compiler(items);
    CompiledModule module;
    compiler.compile(QStringLiteral("测试.module"), text, &module);
    return compiler.errors();
}

}  // namespace

TEST(ModPack, SlipsAreReportedWithTheirLineAndWhatToWrite)
{
    const struct {
        const char *body;    // lines 9 and after (kHead is line 1 to 8; "报告" added when absent)
        int line;
        const char *message;
    } cases[] = {
        {"数据\n  存 = 资产负债表:存活\n", 10, "“资产负债表”中没有项目“存活”，是否指“存货”？"},
        {"数据\n  现金 = 资产负债表:货币资金\n  存 = 资产负债表:存货\n", 11, "项目“存货”在“资产负债表”中出现了2次"},
        {"数据\n  存 = 资产表:存货\n", 10, "没有名为“资产表”的表"},
        {"公式\n  比率 = 流动资产 / 应付\n", 10, "不认识“应付”"},
        {"公式\n  比率 = 流动资产 / (流动资产 - 流动负债)\n", 10, "除数“(流动资产 - 流动负债)”应是一个名称或数字"},
        {"公式\n  比率 = 流动资产 / 0\n", 10, "不能除以 0"},
        {"公式\n  流动比率 = 流动资产\n", 10, "名称“流动比率”已经用过了"},
        {"公式\n  甲 = 乙 + 收入@1\n  乙 = 甲 * 2\n", 10, "引用了它自己"},
        {"公式\n  变动 = 流动资产 - 流动资产@2\n", 10, "逐期计算的公式中只能写“流动资产”（同一期）或“流动资产@前”（上一期）"},
        {"公式\n  商 = 整数@1 / 整数@2\n", 10, "整数除法"},
        {"规则 结论\n  流动资产为{流动资产}元。\n", 10, "“流动资产”每期各有一个值：请写明是哪一期"},
        {"规则 结论\n  上上期流动资产为{流动资产@3}元。\n", 10, "要用到第3期的数据，未选第3期时会显示 N/A：请把它放在“如果 有第3期：”之下"},
        {"规则 结论\n  如果 流动比率@1 > 2：\n    较强\n  否则：\n    一般\n", 10,
         "条件“如果 流动比率@1 > 2”要除以流动负债@1，流动负债@1为零时会显示 N/A 或 100000000：请把它放在“如果 流动负债@1 <> 0：”"},
        {"规则 结论\n  如果 流动负债@1 <> 0 且 流动比率@1 > 2：\n    较强\n", 10, "要除以流动负债@1"},
        {"规则 结论\n  如果 有第2期 且 流动资产@2 > 0：\n    有\n", 10, "要用到第2期的数据"},
        {"规则 结论\n  否则：\n    一般\n", 10, "“否则”前面应紧接着“如果”"},
        {"规则 结论\n  如果 流动资产@1 > \"多\"：\n    多\n", 10, "不能拿数值与文字比较"},
        {"规则 结论\n  如果 流动资产@1：\n    多\n", 10, "缺少比较符号"},
        {"规则 结论\n   多\n", 10, "缩进应是两个空格的倍数"},
        {"规则 甲\n  {乙}\n规则 乙\n  {甲}\n", 9, "规则“甲”经由别的规则又用到了它自己"},
        {"规则 结论\n  如果 流动资产@1 > 0：\n    有\n报告\n  段落 {结论}\n", 13, "规则“结论”在有些情形下什么也不说"},
        {"报告\n  图表 柱形 隐藏\n    项目 | {第1期}\n    流动资产 | 约{流动资产@1}\n", 12, "应只含一个{引用}"},
        {"报告\n  图表 柱形 同上表\n", 10, "“同上表”的图表应紧跟在一个“表格”之后"},
        {"报告\n  页脚 文字\n", 10, "不认识“页脚”"},
        {"报告\n  段落 {流动资产@1\n", 10, "“{”没有配对的“}”"},
    };
    for (const auto &c : cases) {
        QString text = QString::fromUtf8(kHead) + QString::fromUtf8(c.body);
        if (!text.contains(QLatin1String("\n报告\n")))
            text += QStringLiteral("报告\n  段落 {公司名称}\n");
        const QStringList errors = compileErrors(text);
        const QString expected = QStringLiteral("测试.module:%1: ").arg(c.line);
        const bool found = std::any_of(errors.begin(), errors.end(), [&](const QString &e) {
            return e.startsWith(expected) && e.contains(QString::fromUtf8(c.message));
        });
        EXPECT_TRUE(found) << c.body << "\n  got: " << errors.join(QStringLiteral("\n       ")).toStdString();
    }
}

TEST(ModPack, AModuleWithoutItsPartsIsRefused)
{
    EXPECT_TRUE(compileErrors(QStringLiteral("数据\n  存 = 资产负债表:货币资金\n报告\n  段落 {存@1}\n"))
                    .contains(QStringLiteral("测试.module:1: 缺少“模块 <标题>”一行")));
    EXPECT_TRUE(compileErrors(QStringLiteral("模块 空\n")).contains(QStringLiteral("测试.module:1: 缺少“报告”部分")));
}

// What the guards above establish is what the sentences and conditions below may use: the
// period of 有第N期, the divisors that 如果 … <> 0, > 0, or a 否则 after "= 0" show not to be zero,
// also for rules that are said only below such guards.
TEST(ModPack, GuardedUsesCompile)
{
    const QString body = QStringLiteral(
        "规则 比较\n"
        "  如果 流动比率@2 > 流动比率@1：\n"
        "    上升\n"
        "  否则：\n"
        "    未上升\n"
        "规则 结论\n"
        "  如果 流动负债@1 = 0：\n"
        "    无负债\n"
        "  否则：\n"
        "    流动比率{流动比率@1}。\n"
        "    如果 有第3期：\n"
        "      如果 绝对值(流动负债@2) > 0：\n"
        "        {比较}，三期为{流动资产@3}。\n"
        "      否则：\n"
        "        参照期无负债。\n"
        "    否则：\n"
        "      未选两个参照期。\n"
        "报告\n"
        "  段落 {结论}\n"
        "  表格\n"
        "    项目 | {第1期} | {第2期}\n"
        "    流动比率 | {流动比率@1} | {流动比率@2}\n"
        "  图表 雷达 按列 同上表\n"
        "  图表 折线 标题=流动比率\n"  // a visible chart: its cells show "—" as the table's do
        "    项目 | {第1期} | {第2期} | {第3期}\n"
        "    流动比率 | {流动比率@1} | {流动比率@2} | {流动比率@3}\n");
    const QStringList errors = compileErrors(QString::fromUtf8(kHead) + body);
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
}

// 、 belongs to standard item names; only commas separate the items of a sum.
TEST(ModPack, ItemNamesHoldingTheEnumerationCommaAreReadWhole)
{
    const QString body = QStringLiteral(
        "数据\n"
        "  收现 = 现金流量表:销售商品、提供劳务收到的现金\n"
        "  流入 = 合计 现金流量表:销售商品、提供劳务收到的现金, 收到的税费返还\n"
        "报告\n"
        "  段落 {收现@1}，{流入@1}\n");
    const QStringList errors = compileErrors(QString::fromUtf8(kHead) + body);
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
}

TEST(ModPack, ShippedModulesCompileAgainstTheStandardItems)
{
    ItemCatalog items;
    ASSERT_TRUE(items.loadFile(QStringLiteral(CORVANTA_SOURCE_DIR "/data/formats/Data.txt")));
    const QDir modules(QStringLiteral(CORVANTA_SOURCE_DIR "/data/modules"));
    const QStringList sources = modules.entryList({QStringLiteral("*.module")}, QDir::Files);
    ASSERT_FALSE(sources.isEmpty());
    for (const QString &name : sources) {
        ModuleCompiler compiler(items);
        CompiledModule module;
        EXPECT_TRUE(compiler.compileFile(modules.filePath(name), &module))
            << compiler.errors().join(QLatin1Char('\n')).toStdString();
    }
}

// The example at the top of the writers' guide is a module that compiles.
TEST(ModPack, GuideExampleCompiles)
{
    const QString guide = moduletest::readText(QStringLiteral(CORVANTA_SOURCE_DIR "/data/modules/README.md"));
    const qsizetype start = guide.indexOf(QStringLiteral("```\n模块 "));
    ASSERT_GE(start, 0);
    const qsizetype end = guide.indexOf(QStringLiteral("```"), start + 3);
    ItemCatalog items;
    ASSERT_TRUE(items.loadFile(QStringLiteral(CORVANTA_SOURCE_DIR "/data/formats/Data.txt")));
    ModuleCompiler compiler(items);
    CompiledModule module;
    EXPECT_TRUE(compiler.compile(QStringLiteral("README.md"), guide.mid(start + 4, end - start - 4), &module))
        << compiler.errors().join(QLatin1Char('\n')).toStdString();
}

TEST(ModPack, ToolFailsOnABadSourceNamingItsLine)
{
    QTemporaryDir dir;
    const QString source = dir.filePath(QStringLiteral("坏.module"));
    QFile file(source);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("模块 坏\n数据\n  存 = 资产负债表:存活\n报告\n  段落 {存@1}\n");
    file.close();
    const QString out = dir.filePath(QStringLiteral("坏.tqm"));
    QProcess tool;
    tool.start(QStringLiteral(CORVANTA_TOOLS_DIR "/modpack"),
               {QStringLiteral("--items"), QStringLiteral(CORVANTA_SOURCE_DIR "/data/formats/Data.txt"), QStringLiteral("--schema"),
                QStringLiteral(CORVANTA_SOURCE_DIR "/data/modules/schema.sql"), source, out});
    ASSERT_TRUE(tool.waitForFinished(30000));
    EXPECT_EQ(tool.exitCode(), 1);
    EXPECT_TRUE(QString::fromUtf8(tool.readAllStandardError()).startsWith(QStringLiteral("坏.module:3: ")));
    EXPECT_FALSE(QFile::exists(out));
}
