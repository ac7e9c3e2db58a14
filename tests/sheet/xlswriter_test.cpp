/*
 * Checks the .xls writer by building a workbook from a text description, saving it, and reading
 * the file back with the project's own loader, with python3-xlrd, and, where installed, with
 * LibreOffice and gnumeric. Saved builds and saves the shared sample into a temporary directory,
 * and runPython runs a script and returns what it prints. Further tests cover long and numerous
 * strings, replacing an existing file, formulas the format cannot store, the index of every
 * built-in function, and names and external references carried over from a loaded fixture.
 */
#include "sheet/formulafunctions.h"
#include "sheet/workbook.h"
#include "sheet/workbooktext.h"
#include "sheet/xlswriter.h"
#include "qstringprint.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace corvanta;

namespace {

// A workbook with every kind of cell the writer stores.
const char *kDescription = R"(sheet 资产负债表
row 1 项目	2009年	2008年
row 2 货币资金	1234.50	-1000	=B2+C2
row 3 应收账款	0.1	1E+20	=B3*2
set E2 3%
set E3 17.25%
fill B2:C3 3
fill A1 22
format C2 0.000
text F1 00123
set F2 =IF(D2>0,"盈","亏")
set F3 =D2>0
set F4 =1/0
set F5 =资产负债表!B2&""
set F6 =SUM(利润表!A1:A3)
hide D:E
hide H
merge A7:C7
sheet 利润表
row 1 1
row 2 2
row 3 3
set B1 =AVERAGE(A1:A3)*资产负债表!B2
set C1 =IF(AND(A1>0,NOT(A2>5)),ROUND(B1/7,2),-1)
set D1 TRUE
sheet Empty sheet
active 1
)";

// Members initialise in declaration order, so dir must stay above path, which is derived from it.
// Build and save failures are recorded with EXPECT, so the test keeps running and later checks
// fail on the missing file.
struct Saved
{
    QTemporaryDir dir;
    Workbook book;
    QString path = dir.filePath(QStringLiteral("保存.xls"));
    Saved()
    {
        QString error;
        // The error text from BuildWorkbook is printed only when the description does not parse.
        EXPECT_TRUE(BuildWorkbook(QString::fromUtf8(kDescription), book, &error)) << error;
        EXPECT_TRUE(book.save(path)) << book.errorString();
    }
};

// The interpreter is started from a fixed path and given up to 60 seconds. A non-zero exit is
// reported with its standard error, and standard output is returned decoded as UTF-8, which may be
// empty if the script failed.
QString runPython(const QStringList &args)
{
    QProcess p;
    p.start(QStringLiteral("/usr/bin/python3"), args);
    EXPECT_TRUE(p.waitForFinished(60000));
    EXPECT_EQ(p.exitCode(), 0) << QString::fromUtf8(p.readAllStandardError());
    return QString::fromUtf8(p.readAllStandardOutput());
}

}  // namespace

TEST(XlsWriter, WrittenWorkbookReadsBackTheSame)
{
    Saved s;
    Workbook back;
    ASSERT_TRUE(back.load(s.path)) << back.errorString();
    // Both workbooks are compared through their text description, so any cell content it records
    // must survive the round trip. The lines below check what the test reads separately.
    EXPECT_EQ(DescribeWorkbook(back), DescribeWorkbook(s.book));
    EXPECT_EQ(back.activeSheet(), 1);
    // The QRect holds column 0, row 6, width 3 and height 1, which is the "merge A7:C7" line.
    EXPECT_EQ(back.page(0).mergedRanges(), (QList<QRect>{QRect(0, 6, 3, 1)}));
    // Arguments are column then row, so (2, 1) is C2, shown with its "0.000" format.
    EXPECT_EQ(back.page(0).displayText(2, 1), QStringLiteral("-1000.000"));
    EXPECT_EQ(back.page(0).backgroundColor(0, 0), 22);
    // Formulas stay live after loading.
    back.page(0).setCellText(1, 1, QStringLiteral("2000"));
    // D2 is B2+C2 = 2000 + (-1000) = 1000. This shows the loaded formula recalculates after the
    // edit, and F2's IF then yields 盈 because D2 > 0.
    EXPECT_EQ(back.page(0).value(3, 1), CellValue::number(1000));
    EXPECT_EQ(back.page(0).text(5, 1), QStringLiteral("盈"));
}

TEST(XlsWriter, LongAndManyStringsSurviveTheSharedStringTable)
{
    Workbook book;
    Sheet &s = book.addSheet(QStringLiteral("长"));
    // Long texts cross several CONTINUE records, 8-bit and UTF-16 ones; many short ones fill
    // more than one EXTSST bucket size.
    s.setValue(0, 0, CellValue::text(QStringLiteral("x").repeated(20000)));
    s.setValue(0, 1, CellValue::text(QStringLiteral("中文").repeated(9000)));
    s.setValue(0, 2, CellValue::text(QStringLiteral("é").repeated(40000)));  // cut at Excel's 32767
    // Row numbers 3 to 11999 give 11997 distinct short strings in column 1.
    for (int r = 3; r < 12000; ++r)
        s.setValue(1, r, CellValue::text(QStringLiteral("项%1").arg(r)));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("long.xls"));
    ASSERT_TRUE(book.save(path)) << book.errorString();
    Workbook back;
    ASSERT_TRUE(back.load(path)) << back.errorString();
    EXPECT_EQ(back.page(0).text(0, 0), s.text(0, 0));
    EXPECT_EQ(back.page(0).text(0, 1), s.text(0, 1));
    // The 40000 copies are cut to 32767 characters on save.
    EXPECT_EQ(back.page(0).text(0, 2), QStringLiteral("é").repeated(32767));
    for (int r = 3; r < 12000; ++r)
        ASSERT_EQ(back.page(0).text(1, r), QStringLiteral("项%1").arg(r));
    // xlrd's cell_value takes row then column. (0, 0) is the 20000 x's, (1, 0) is the 9000 copies
    // of the two-character 中文, which is 18000 characters, and (11999, 1) is the last short string.
    const QString out = runPython({QStringLiteral("-c"),
        QStringLiteral("import sys, xlrd; s = xlrd.open_workbook(sys.argv[1]).sheet_by_index(0); "
                       "print(len(s.cell_value(0, 0)), len(s.cell_value(1, 0)), s.cell_value(11999, 1))"),
        path});
    EXPECT_EQ(out.trimmed(), QStringLiteral("20000 18000 项11999"));
}

TEST(XlsWriter, Xlrd_ReadsTheSameValuesFormulasAndHiddenColumns)
{
    Saved s;
    // Each expected line is a tab-separated record printed by the dump script for one sheet or
    // cell. Constants appear as 2.0 and a single-cell reference to another sheet as B2:B2, as the
    // expected text shows them.
    const QString out = runPython({QStringLiteral(CORVANTA_SOURCE_DIR "/tests/sheet/xlrd_dump.py"), s.path});
    const QStringList expected = {
        QStringLiteral("sheet\t资产负债表\t7\t3 4 7"),
        QStringLiteral("A1\t1\t项目\t\t22"),
        QStringLiteral("B1\t1\t2009年\t\t64"),
        QStringLiteral("F1\t1\t00123\t\t64"),
        QStringLiteral("B2\t2\t1234.5\t\t11"),
        QStringLiteral("C2\t2\t-1000.0\t\t11"),
        QStringLiteral("D2\t2\t234.5\tB2+C2\t64"),
        QStringLiteral("E2\t2\t0.03\t\t64"),
        QStringLiteral("F2\t1\t盈\tIF(D2>0.0,\"盈\",\"亏\")\t64"),
        QStringLiteral("C3\t2\t1e+20\t\t11"),
        QStringLiteral("D3\t2\t0.2\tB3*2.0\t64"),
        QStringLiteral("F3\t4\t1\tD2>0.0\t64"),
        QStringLiteral("F4\t5\t7\t1.0/0.0\t64"),
        QStringLiteral("F5\t1\t1234.5\t资产负债表!B2:B2&\"\"\t64"),
        QStringLiteral("F6\t2\t6.0\tSUM(利润表!A1:A3)\t64"),
        QStringLiteral("sheet\t利润表\t3\t"),
        QStringLiteral("B1\t2\t2469.0\tAVERAGE(A1:A3)*资产负债表!B2:B2\t64"),
        QStringLiteral("C1\t2\t352.71\tIF(AND(A1>0.0,NOT(A2>5.0)),ROUND(B1/7.0,2.0),-1.0)\t64"),
        QStringLiteral("D1\t1\tTRUE\t\t64"),
        QStringLiteral("sheet\tEmpty sheet\t0\t"),
    };
    // Each expected line only has to appear somewhere in the output, so line order and extra lines
    // do not fail the test.
    const QStringList lines = out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (const QString &line : expected)
        EXPECT_TRUE(lines.contains(line)) << line << "\nxlrd read:\n" << out;
}

TEST(XlsWriter, SaveReplacesTheFileWholeOrLeavesItAlone)
{
    QTemporaryDir dir;
    Workbook big;
    QString error;
    // The first save writes a file with 200 text cells, which is larger than the one that replaces
    // it.
    ASSERT_TRUE(BuildWorkbook(QStringLiteral("sheet A\nrow 1 ") + QStringLiteral("文本\t").repeated(200), big, &error));
    const QString path = dir.filePath(QStringLiteral("目标.xls"));
    ASSERT_TRUE(big.save(path));
    Workbook small;
    ASSERT_TRUE(BuildWorkbook(QStringLiteral("sheet B\nset A1 1\n"), small, &error));
    // Saving the small workbook over the large one must leave no trailing bytes from the old
    // content, or the read-back description would differ.
    ASSERT_TRUE(small.save(path));
    Workbook back;
    ASSERT_TRUE(back.load(path));
    EXPECT_EQ(DescribeWorkbook(back), DescribeWorkbook(small));
    // Only the target file is in the directory, so no temporary file remains after a successful
    // save.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("目标.xls")});

    // Targets that cannot be written: the reason names the file, nothing is left behind.
    const QString folder = dir.filePath(QStringLiteral("folder.xls"));
    ASSERT_TRUE(QDir().mkdir(folder));
    // One target is an existing directory and one has a parent folder that does not exist. Both
    // must fail with an error that begins with the target path.
    for (const QString &target : {folder, dir.filePath(QStringLiteral("missing/x.xls"))}) {
        EXPECT_FALSE(small.save(target)) << target;
        EXPECT_TRUE(small.errorString().startsWith(target)) << small.errorString();
    }
    // The failed save did not remove or replace the directory.
    EXPECT_TRUE(QFileInfo(folder).isDir());
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("目标.xls")});
}

// LibreOffice is not part of the build machine's packages; where it is installed, it must
// read our files with the same cells.
TEST(XlsWriter, LibreOffice_ConvertsToTheSameCells)
{
    const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    if (soffice.isEmpty())
        GTEST_SKIP() << "LibreOffice is not installed";
    Saved s;
    QProcess p;
    p.setWorkingDirectory(s.dir.path());
    // The LibreOffice user profile is placed inside the temporary directory, so the run does not
    // depend on or change any existing profile. The expected output names join the workbook's base
    // name and each sheet name.
    p.start(soffice, {QStringLiteral("--headless"), QStringLiteral("-env:UserInstallation=file://") + s.dir.filePath(QStringLiteral("profile")),
                      QStringLiteral("--convert-to"), QStringLiteral("csv:Text - txt - csv (StarCalc):44,34,76,1,,0,false,true,true,false,false,-1"),
                      QStringLiteral("--outdir"), s.dir.path(), s.path});
    ASSERT_TRUE(p.waitForFinished(180000));
    QFile first(s.dir.filePath(QStringLiteral("保存-资产负债表.csv")));
    QFile second(s.dir.filePath(QStringLiteral("保存-利润表.csv")));
    ASSERT_TRUE(first.open(QIODevice::ReadOnly)) << QString::fromUtf8(p.readAllStandardError());
    ASSERT_TRUE(second.open(QIODevice::ReadOnly));
    // QStringList::value returns an empty string past the end, so a short CSV fails the
    // comparisons rather than crashing.
    const QStringList rows = QString::fromUtf8(first.readAll()).split(QLatin1Char('\n'));
    EXPECT_EQ(rows.value(0), QStringLiteral("项目,2009年,2008年,,,00123"));
    EXPECT_EQ(rows.value(1), QStringLiteral("货币资金,1234.5,-1000.000,234.5,3%,盈"));
    // LibreOffice shows three exponent digits and a Boolean formula result as 1.
    EXPECT_EQ(rows.value(2), QStringLiteral("应收账款,0.1,1E+020,0.2,17.25%,1"));
    // Row 4 holds only F4, whose 1/0 gives the division error.
    EXPECT_EQ(rows.value(3), QStringLiteral(",,,,,#DIV/0!"));
    // Row 6 is F6, which is SUM(1, 2, 3) = 6 on the other sheet.
    EXPECT_EQ(rows.value(5), QStringLiteral(",,,,,6"));
    // B1 = AVERAGE(1, 2, 3) × 1234.5 = 2469. A1 > 0 and A2 is not above 5, so C1 = ROUND(2469/7,
    // 2) = 352.71.
    EXPECT_EQ(QString::fromUtf8(second.readAll()).split(QLatin1Char('\n')).value(0), QStringLiteral("1,2469,352.71,TRUE"));
}

// gnumeric likewise, where installed: ssconvert writes each sheet's values as CSV.
TEST(XlsWriter, Gnumeric_ConvertsToTheSameCells)
{
    const QString ssconvert = QStandardPaths::findExecutable(QStringLiteral("ssconvert"));
    if (ssconvert.isEmpty())
        GTEST_SKIP() << "gnumeric is not installed";
    Saved s;
    QProcess p;
    // -S writes one CSV per sheet, and %n in the name becomes the sheet index, giving sheet_0 and
    // sheet_1.
    p.start(ssconvert, {QStringLiteral("-S"), s.path, s.dir.filePath(QStringLiteral("sheet_%n.csv"))});
    ASSERT_TRUE(p.waitForFinished(120000));
    QFile first(s.dir.filePath(QStringLiteral("sheet_0.csv")));
    QFile second(s.dir.filePath(QStringLiteral("sheet_1.csv")));
    ASSERT_TRUE(first.open(QIODevice::ReadOnly)) << QString::fromUtf8(p.readAllStandardError());
    ASSERT_TRUE(second.open(QIODevice::ReadOnly));
    // Values as stored (gnumeric writes full binary precision).
    const QStringList rows = QString::fromUtf8(first.readAll()).split(QLatin1Char('\n'));
    EXPECT_EQ(rows.value(0), QStringLiteral("项目,2009年,2008年,,,00123"));
    // E2 was set as 3%, and its stored double 0.03 is printed here at full precision.
    EXPECT_EQ(rows.value(1), QStringLiteral("货币资金,1234.5,-1000,234.5,0.02999999999999999889,盈"));
    // Only the start and end of row 3 are checked, which leaves the spelling of 1E+20 and of the
    // percentages open. The trailing TRUE is F3's D2>0.
    EXPECT_TRUE(rows.value(2).startsWith(QStringLiteral("应收账款,0.1"))) << rows.value(2);
    EXPECT_TRUE(rows.value(2).endsWith(QStringLiteral(",TRUE"))) << rows.value(2);
    EXPECT_EQ(rows.value(3), QStringLiteral(",,,,,#DIV/0!"));
    EXPECT_EQ(rows.value(4), QStringLiteral(",,,,,1234.5"));
    EXPECT_EQ(rows.value(5), QStringLiteral(",,,,,6"));
    EXPECT_EQ(QString::fromUtf8(second.readAll()).split(QLatin1Char('\n')).value(0), QStringLiteral("1,2469,352.71,TRUE"));
}

// What the file format cannot hold is refused with the cell and the reason; nothing is
// written in its place, and no file is left.
TEST(XlsWriter, FormulasTheFormatCannotHoldAreRefused)
{
    const struct
    {
        const char *formula;
        const char *reason;
    } cases[] = {
        {"LEN(\"%1\")", "255"},            // a text of 300 characters
        {"未定义的名称*2", "未定义"},
        {"Nowhere!A1+1", "Nowhere"},
        {"ROUND(1)", "参数个数"},
        {"1+%2", "1800"},                  // more tokens than a FORMULA record holds
    };
    QTemporaryDir dir;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.formula);
        Workbook book;
        Sheet &s = book.addSheet(QStringLiteral("表"));
        s.setCellText(0, 0, QStringLiteral("1"));
        // %1 becomes a 300-character literal. %2 becomes "1+" repeated 700 times plus a final 1,
        // so the formula has 702 constants and 701 additions.
        const QString formula = QString::fromUtf8(c.formula)
                                    .replace(QLatin1String("%1"), QString(300, QLatin1Char('x')))
                                    .replace(QLatin1String("%2"), QStringLiteral("1+").repeated(700) + QLatin1Char('1'));
        // Each formula is accepted in memory, so the refusal can only come from save.
        ASSERT_TRUE(s.setFormula(2, 4, formula));
        const QString path = dir.filePath(QStringLiteral("refused.xls"));
        EXPECT_FALSE(book.save(path));
        EXPECT_TRUE(book.errorString().startsWith(path)) << book.errorString();
        // Column 2 and row 4 from setFormula appear as C5 on sheet 表.
        EXPECT_TRUE(book.errorString().contains(QStringLiteral("表!C5"))) << book.errorString();
        EXPECT_TRUE(book.errorString().contains(QString::fromUtf8(c.reason))) << book.errorString();
        // A refused save must not leave a partial file at the target.
        EXPECT_FALSE(QFileInfo::exists(path));
    }
}

// Every function of the built-in table is written under the index python3-xlrd knows it by.
TEST(XlsWriter, Xlrd_ReadsEveryBuiltinFunctionByItsName)
{
    Workbook book;
    Sheet &s = book.addSheet(QStringLiteral("F"));
    QStringList expected;
    int row = 0;
    // Macro-only functions and those with a negative id are skipped, so only the rest are written
    // and expected.
    for (const FunctionInfo *f : AllFunctions()) {
        if (f->macroOnly || f->id < 0)
            continue;
        QStringList args;  // two where the function takes them (xlrd's table wants two for FIXED)
        // The argument count is max(minArgs, min(2, maxArgs)). For example, minArgs 1 and maxArgs
        // 3 give two arguments, while maxArgs 0 gives minArgs.
        for (int i = 0; i < std::max(f->minArgs, std::min(2, f->maxArgs)); ++i)
            args << QStringLiteral("1");
        // One function goes in each row of column 0, in table order.
        ASSERT_TRUE(s.setFormula(0, row++, QLatin1String(f->name) + QLatin1Char('(') + args.join(QLatin1Char(',')) + QLatin1Char(')')))
            << f->name;
        expected << QLatin1String(f->name);
    }
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("functions.xls"));
    ASSERT_TRUE(book.save(path)) << book.errorString();
    const QString out = runPython({QStringLiteral(CORVANTA_SOURCE_DIR "/tests/sheet/xlrd_dump.py"), path});
    QStringList named;
    for (const QString &line : out.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const QStringList f = line.split(QLatin1Char('\t'));
        // Sheet lines are skipped. The fourth field of each cell line is the formula text, and the
        // part before '(' is the function name.
        if (f.value(0) != QLatin1String("sheet"))
            named << f.value(3).section(QLatin1Char('('), 0, 0);
    }
    // The lists are compared in order, so the dump must list the cells in row order.
    EXPECT_EQ(named, expected);
}

// Names, array formulas, array constants, later functions and references to other workbooks
// are written as the format holds them: read back the same here and by python3-xlrd.
TEST(XlsWriter, NamesArraysAndLaterFunctionsTravel)
{
    Workbook book;
    ASSERT_TRUE(book.load(QStringLiteral(CORVANTA_FIXTURES "/sheet/libreoffice_functions.xls"))) << book.errorString();
    Sheet &extra = book.addSheet(QStringLiteral("其他"));
    // A reference to another workbook cannot be computed here, which is why the cell is later
    // expected to be uncomputed.
    ASSERT_TRUE(extra.setFormula(0, 0, QStringLiteral("'[上年.xls]资产负债表'!B2*2")));
    ASSERT_TRUE(extra.setFormula(0, 1, QStringLiteral("SUMIFS(数据!B2:B11,数据!D2:D11,\"资产\")+STDEV.S(1,2)")));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("travel.xls"));
    ASSERT_TRUE(book.save(path)) << book.errorString();
    Workbook back;
    ASSERT_TRUE(back.load(path)) << back.errorString();
    // A formula never computed has no result; the file stores it as the empty text.
    const QString before = DescribeWorkbook(book).replace(QStringLiteral("formula-stored:empty"), QStringLiteral("formula-stored:text"));
    const QString after = DescribeWorkbook(back);
    EXPECT_EQ(after, before);
    // On a mismatch, both descriptions are written to /tmp so they can be diffed. Open failures
    // there are ignored.
    if (after != before) {
        QFile a(QStringLiteral("/tmp/wb_before.txt")), b(QStringLiteral("/tmp/wb_after.txt"));
        a.open(QIODevice::WriteOnly);
        a.write(before.toUtf8());
        b.open(QIODevice::WriteOnly);
        b.write(after.toUtf8());
    }
    ASSERT_EQ(back.names().size(), book.names().size());
    EXPECT_EQ(back.names().front().name, QStringLiteral("税率表"));
    // The name's formula must come back with its absolute references intact.
    EXPECT_EQ(FormulaText(*back.names().front().formula), QStringLiteral("税率!$A$2:$C$8"));
    const Sheet &again = back.page(back.findSheet(QStringLiteral("其他")));
    EXPECT_FALSE(again.isComputed(0, 0));
    // STDEV.S stops the cell from being computed, and the reason names that function rather than
    // SUMIFS.
    EXPECT_EQ(again.notComputedReason(0, 1), QStringLiteral("函数 STDEV.S"));

    // The script prints the visible defined names joined by '|', then two cells from the fixture's
    // 公式 sheet, read with row then column.
    const QString out = runPython({QStringLiteral("-c"),
        QStringLiteral("import sys, xlrd\n"
                       "b = xlrd.open_workbook(sys.argv[1])\n"
                       "print(*[n.name for n in b.name_obj_list if not n.hidden], sep='|')\n"
                       "s = b.sheet_by_name('公式')\n"
                       "print(s.cell_value(3, 3), s.cell_value(29, 1))\n"),
        path});
    EXPECT_EQ(out.split(QLatin1Char('\n')).value(0), QStringLiteral("税率表"));
    EXPECT_EQ(out.split(QLatin1Char('\n')).value(1), QStringLiteral("-100.5 b"));
}
