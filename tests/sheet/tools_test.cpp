/*
 * Runs the xlsmake and xlsdump command-line tools from CORVANTA_TOOLS_DIR as child processes and
 * checks their exit codes, their error text and the dump they print, and drives BuildWorkbook
 * directly on small text descriptions. runTool gathers each finished run into a ToolRun. The first
 * test goes description file, then xlsmake, then xlsdump, then Workbook::load, so one description
 * is checked both as the tools print it and as the library reads it back. The BuildWorkbook tests
 * check Windows line ends and that each description error begins with the number of the line at
 * fault.
 */
#include "sheet/workbook.h"
#include "sheet/workbooktext.h"
#include "qstringprint.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace corvanta;

namespace {

struct ToolRun
{
    int exitCode;
    QString out;
    QString err;
};

// Waits at most 60 seconds; a timeout is only a non-fatal expectation failure, so the ToolRun
// still comes back with whatever exit code and output QProcess holds and the caller's own checks
// also report.
ToolRun runTool(const char *tool, const QStringList &args)
{
    QProcess p;
    p.start(QStringLiteral(CORVANTA_TOOLS_DIR "/") + QLatin1String(tool), args);
    EXPECT_TRUE(p.waitForFinished(60000)) << tool;
    return ToolRun{p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()), QString::fromUtf8(p.readAllStandardError())};
}

}  // namespace

TEST(Tools, MakeThenDumpShowsTheDescribedWorkbook)
{
    QTemporaryDir dir;
    const QString description = dir.filePath(QStringLiteral("book.txt"));
    const QString xls = dir.filePath(QStringLiteral("book.xls"));
    QFile f(description);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("\xEF\xBB\xBF");  // editors may start the file with a byte-order mark
    // A raw string, so the backslash sequences reach the tool as typed; row 2's empty fourth field
    // (D2) is then replaced by the set D2 formula.
    f.write(R"(# the organised-data layout in small
sheet 资产负债表
row 1 项目	2009年	2008年	2007年	备注
row 2 货币资金	1234.50	1000	\t	现金\n及存款
set D2 =B2-C2
fill B2 3
hide D:E
sheet 利润表
text A1 0012
set B1 =资产负债表!B2*10%
active 1
)");
    f.close();
    // xlsmake takes the description and the .xls to write, in that order.
    const ToolRun make = runTool("xlsmake", {description, xls});
    ASSERT_EQ(make.exitCode, 0) << make.err;
    const ToolRun dump = runTool("xlsdump", {xls});
    ASSERT_EQ(dump.exitCode, 0) << dump.err;
    // Each cell line reads address, kind, edit text, shown text and fill index; B2 carries the
    // fill 3 from "fill B2 3" and every other cell shows 64. D2 is 1234.5 - 1000 = 234.5, and B1
    // of 利润表 is 1234.5 * 10% = 123.45; A1 keeps "0012" as text because "text" was used.
    EXPECT_EQ(dump.out, QStringLiteral(
        "sheet 0 资产负债表\nrows 2\nhidden D E\n"
        "A1\ttext\t项目\t项目\t64\nB1\ttext\t2009年\t2009年\t64\nC1\ttext\t2008年\t2008年\t64\n"
        "D1\ttext\t2007年\t2007年\t64\nE1\ttext\t备注\t备注\t64\n"
        "A2\ttext\t货币资金\t货币资金\t64\nB2\tnumber\t1234.5\t1234.5\t3\nC2\tnumber\t1000\t1000\t64\n"
        "D2\tformula:number\t=B2-C2\t234.5\t64\nE2\ttext\t现金\\n及存款\t现金\\n及存款\t64\n"
        "sheet 1 利润表\nrows 1\n"
        "A1\ttext\t0012\t0012\t64\nB1\tformula:number\t=资产负债表!B2*10%\t123.45\t64\n"));
    Workbook back;
    ASSERT_TRUE(back.load(xls));
    EXPECT_EQ(back.activeSheet(), 1);
    // Column 3, row 1 is D2, so its formula result survived the file.
    EXPECT_EQ(back.page(0).value(3, 1), CellValue::number(234.5));
}

TEST(Tools, ReportBadInputWithTheReason)
{
    QTemporaryDir dir;
    const ToolRun missing = runTool("xlsdump", {dir.filePath(QStringLiteral("none.xls"))});
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_TRUE(missing.err.contains(QStringLiteral("非法的文件名"))) << missing.err;
    const ToolRun broken = runTool("xlsdump", {QStringLiteral(CORVANTA_FIXTURES "/sheet/broken/biff5.xls")});
    EXPECT_EQ(broken.exitCode, 1);
    EXPECT_TRUE(broken.err.contains(QStringLiteral("非法的流格式"))) << broken.err;
    // No arguments is a usage error with its own exit code 2, apart from the 1 that bad input
    // gives.
    EXPECT_EQ(runTool("xlsmake", {}).exitCode, 2);
}

TEST(WorkbookText, WindowsLineEndsAreRead)
{
    Workbook book;
    QString error;
    // "row 1 a\tb" puts "b" in column 1 of row 0 (B1), and C1's formula is computed during the
    // build.
    ASSERT_TRUE(BuildWorkbook(QStringLiteral("sheet 表\r\nrow 1 a\tb\r\nset C1 =1+1\r\n"), book, &error)) << error;
    EXPECT_EQ(book.page(0).name(), QStringLiteral("表"));
    EXPECT_EQ(book.page(0).text(1, 0), QStringLiteral("b"));
    EXPECT_EQ(book.page(0).value(2, 0), CellValue::number(2));
}

TEST(WorkbookText, DescriptionErrorsNameTheLine)
{
    const std::pair<const char *, const char *> cases[] = {
        {"set A1 1", "line 1: no sheet started"},
        {"sheet S\nset A0 1", "line 2: \"A0\" is no cell or range"},
        {"sheet S\nset IW1 1", "line 2: \"IW1\" is no cell or range"},
        {"sheet S\n\n# note\nset A1 =SUM(", "line 4: formula:"},
        {"sheet S\nfill A1 99", "line 2: colour index 0 to 64 expected"},
        {"sheet S\nhide F:D", "line 2: \"F:D\" is no column range"},
        {"sheet S\nrow 0 a", "line 2: row number 1 to 65536 expected"},
        {"sheet S\npaint A1", "line 2: unknown statement \"paint\""},
    };
    for (const auto &[text, message] : cases) {
        Workbook book;
        QString error;
        EXPECT_FALSE(BuildWorkbook(QString::fromUtf8(text), book, &error)) << text;
        EXPECT_TRUE(error.startsWith(QString::fromUtf8(message))) << text << " gave " << error;
    }
}
