// Small files made to cost a reader minutes or gigabytes (tests/fixtures/sheet/crafted): each
// loads in one pass or is refused with a message naming the file and the reason.
#include "sheet/formulaparser.h"
#include "sheet/workbook.h"
#include "qstringprint.h"

#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace corvanta;

namespace {

QString crafted(const QString &name)
{
    return QStringLiteral(CORVANTA_FIXTURES "/sheet/crafted/") + name;
}

}  // namespace

// Formulas =SUM(A1:IV65536) stored without results each read the whole sheet, themselves too:
// one cycle through one range, found in one pass however many formulas share it.
TEST(CraftedWorkbook, FormulasOverTheWholeSheetLoadAsOneCycle)
{
    for (int count : {250, 500, 1000}) {
        SCOPED_TRACE(count);
        Workbook book;
        ASSERT_TRUE(book.load(crafted(QStringLiteral("sum_whole_sheet_%1.xls").arg(count)))) << book.errorString();
        const Sheet &s = book.page(0);
        ASSERT_EQ(s.usedRowCount(), count);
        for (int row = 0; row < count; ++row)
            ASSERT_EQ(s.value(0, row), CellValue::error(CellError::Value)) << row;
        EXPECT_EQ(s.formulaText(0, 0), QStringLiteral("SUM(A:IV)"));
    }
}

// B(n) = A(n) + SUM(B$1:B(n-1))/1000: every range holds the formulas above it.
TEST(CraftedWorkbook, RunningAreaFormulasComputeInOnePass)
{
    Workbook book;
    ASSERT_TRUE(book.load(crafted(QStringLiteral("running_area_2000.xls")))) << book.errorString();
    const Sheet &s = book.page(0);
    double sum = 0;
    for (int n = 1; n <= 2000; ++n) {
        const double b = n == 1 ? 1.0 : n + sum / 1000;
        sum += b;
        ASSERT_NEAR(s.value(1, n - 1).toNumber(), b, 1e-9 * b) << n;
    }
}

// 1,000 BOUNDSHEET records pointing at one worksheet substream would read its cells a
// thousand times: refused, naming the file and why, and the workbook keeps what it held.
TEST(CraftedWorkbook, SheetsSharingOneSubstreamAreRefused)
{
    Workbook book;
    book.addSheet(QStringLiteral("kept")).setCellText(0, 0, QStringLiteral("1"));
    const QString path = crafted(QStringLiteral("boundsheets_1000.xls"));
    EXPECT_FALSE(book.load(path));
    EXPECT_TRUE(book.errorString().contains(path)) << book.errorString();
    EXPECT_TRUE(book.errorString().contains(QStringLiteral("共用同一段数据"))) << book.errorString();
    ASSERT_EQ(book.sheetCount(), 1);
    EXPECT_EQ(book.page(0).value(0, 0), CellValue::number(1));
}

// Sheet names that formula text must quote (a leading "." or digit, a blank, "]", an R1C1
// look) read back as written, after a save too.
TEST(CraftedWorkbook, OddSheetNamesAreQuotedInFormulaText)
{
    Workbook book;
    ASSERT_TRUE(book.load(crafted(QStringLiteral("odd_sheet_names.xls")))) << book.errorString();
    const int refs = book.findSheet(QStringLiteral("refs"));
    ASSERT_GE(refs, 0);
    const QStringList expected = {QStringLiteral("'.5x'!A1*2"), QStringLiteral("'a]b'!A1*2"),
                                  QStringLiteral("'My sheet'!A1*2"), QStringLiteral("'1A'!A1*2"),
                                  QStringLiteral("'R1C1'!A1*2")};
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("names.xls"));
    for (int round = 0; round < 2; ++round) {
        const Sheet &s = book.page(refs);
        for (int row = 0; row < expected.size(); ++row) {
            EXPECT_EQ(s.formulaText(0, row), expected[row]);
            QString error;
            const FormulaPtr parsed = ParseFormula(s.formulaText(0, row), 0, row, &error);
            ASSERT_TRUE(parsed) << error;
            EXPECT_EQ(FormulaText(*parsed, 0, row), expected[row]);
            EXPECT_EQ(s.value(0, row), CellValue::number(2 * (row + 1)));
        }
        ASSERT_TRUE(book.save(path)) << book.errorString();
        ASSERT_TRUE(book.load(path)) << book.errorString();
        book.recalculateAll();
    }
}
