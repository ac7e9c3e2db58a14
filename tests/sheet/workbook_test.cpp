/*
 * Exercises Workbook and Sheet in memory, with no file involved. Text written through setCellText
 * becomes a number, percentage, formula or text, and value, editText, displayText and text read it
 * back in different forms. Formulas read other cells by sheet name, so a write to one sheet
 * recomputes formulas on another. Workbook signals cellChanged for each write that changes content
 * and formulasRecalculated once for each write that recomputes anything. The remaining tests cover
 * the used row and column counts, row-ordered cell storage, page lookup failures, hidden columns
 * and the default palette.
 */
#include "sheet/workbook.h"

#include "qstringprint.h"

#include <gtest/gtest.h>
#include <array>
#include <vector>

using namespace corvanta;

namespace {

// book is declared first so it is built before the two addSheet calls; first is sheet index 0 and
// second is index 1, which is the sheet number the signal spy expects. The tests rely on the
// reference to first staying valid after second is added.
struct Book
{
    Workbook book;
    Sheet &first = book.addSheet(QStringLiteral("资产负债表"));
    Sheet &second = book.addSheet(QStringLiteral("利润表"));
};

}  // namespace

TEST(Workbook, TextEntryStoresNumbersPercentagesFormulasAndTexts)
{
    Book b;
    Sheet &s = b.first;
    s.setCellText(1, 1, QStringLiteral("1234.50"));
    s.setCellText(2, 1, QStringLiteral("3%"));
    // B2 * C2 = 1234.5 * 0.03 = 37.035, computed as soon as the formula is entered.
    s.setCellText(3, 1, QStringLiteral("=B2*C2"));
    s.setCellText(4, 1, QStringLiteral("2009年"));
    s.setCellText(5, 1, QStringLiteral("=SUM(("));  // no formula: kept as typed

    EXPECT_EQ(s.value(1, 1), CellValue::number(1234.5));
    EXPECT_EQ(s.editText(1, 1), QStringLiteral("1234.5"));
    EXPECT_EQ(s.value(2, 1), CellValue::number(0.03));
    EXPECT_EQ(s.editText(2, 1), QStringLiteral("3%"));
    EXPECT_EQ(s.displayText(2, 1), QStringLiteral("3%"));
    EXPECT_EQ(s.editText(3, 1), QStringLiteral("=B2*C2"));
    EXPECT_DOUBLE_EQ(s.value(3, 1).toNumber(), 37.035);
    EXPECT_EQ(s.displayText(3, 1), QStringLiteral("37.035"));
    EXPECT_EQ(s.value(4, 1), CellValue::text(QStringLiteral("2009年")));
    EXPECT_EQ(s.value(5, 1), CellValue::text(QStringLiteral("=SUM((")));
    // A cell never written reads as empty text.
    EXPECT_EQ(s.text(9, 9), QString());

    s.setCellText(1, 1, QString());
    EXPECT_FALSE(s.hasCell(1, 1));
    // With B2 gone it reads as 0, so D2 = 0 * 0.03.
    EXPECT_EQ(s.value(3, 1), CellValue::number(0));  // the formula follows
}

TEST(Workbook, UsedRowCountIsOneMoreThanTheLastHeldRow)
{
    Book b;
    Sheet &s = b.first;
    EXPECT_EQ(s.usedRowCount(), 0);
    s.setCellText(0, 0, QStringLiteral("项目"));
    s.setCellText(3, 6, QStringLiteral("1"));
    // Cells in rows 0 and 6 give 7; once row 6 is emptied, row 0 is the last held row, giving 1.
    EXPECT_EQ(s.usedRowCount(), 7);
    s.setCellText(3, 6, QString());
    EXPECT_EQ(s.usedRowCount(), 1);
    // An emptied cell that keeps its green mark still holds its row.
    s.setCellText(1, 4, QStringLiteral("5"));
    // The fill keeps the cell alive after its content is cleared, so row 4 still counts: 4 + 1 =
    // 5.
    s.setBackgroundColor(1, 4, 3);
    s.setCellText(1, 4, QString());
    EXPECT_EQ(s.usedRowCount(), 5);
    EXPECT_EQ(s.backgroundColor(1, 4), 3);
    EXPECT_EQ(s.backgroundColor(2, 4), kNoFill);
}

TEST(Workbook, ChangeSignalOnlyWhenTheContentChanges)
{
    Book b;
    std::vector<std::array<int, 3>> spy;
    QObject::connect(&b.book, &Workbook::cellChanged,
                     [&](int sheet, int col, int row) { spy.push_back({sheet, col, row}); });
    b.second.setCellText(2, 0, QStringLiteral("2009年"));
    b.second.setCellText(2, 0, QStringLiteral("2009年"));
    b.second.setCellText(1, 3, QStringLiteral("1234.50"));
    b.second.setCellText(1, 3, QStringLiteral("1234.5"));  // the same number
    b.second.setCellText(1, 3, QStringLiteral("=1"));      // a formula is other content
    b.second.setCellText(1, 3, QStringLiteral("=1"));
    b.second.setCellText(7, 7, QString());                 // empty stays empty
    b.second.setBackgroundColor(2, 0, 3);                  // style only
    // Only three writes change content: the first text, "1234.50" (the later "1234.5" is the same
    // number) and the first "=1".
    const std::vector<std::array<int, 3>> expected = {{1, 2, 0}, {1, 1, 3}, {1, 1, 3}};
    EXPECT_EQ(spy, expected);

    // Formula results that follow a write are announced apart from the write itself.
    int recalculated = 0;
    QObject::connect(&b.book, &Workbook::formulasRecalculated, [&] { ++recalculated; });
    // B4 of 利润表 holds =1 at this point, so A1 becomes 2; its result change counts as one
    // recalculation.
    b.first.setFormula(0, 0, QStringLiteral("利润表!B4*2"));
    EXPECT_EQ(recalculated, 1);
    b.second.setCellText(1, 3, QStringLiteral("4"));
    EXPECT_EQ(recalculated, 2);
    EXPECT_EQ(b.first.value(0, 0), CellValue::number(8));
    b.second.setCellText(5, 5, QStringLiteral("4"));  // nothing reads it
    EXPECT_EQ(recalculated, 2);
    // Three earlier signals plus the three writes since; A1's recomputed value raised no
    // cellChanged.
    EXPECT_EQ(spy.size(), 6u);
}

TEST(Workbook, PageOutsideTheWorkbookFailsWithItsMessage)
{
    Book b;
    EXPECT_EQ(&b.book.page(1), &b.second);
    // page throws WorkbookError for an index outside 0 to 1, while sheet returns nullptr for the
    // same index.
    for (int index : {-1, 2, 100}) {
        try {
            b.book.page(index);
            ADD_FAILURE() << "no error for page " << index;
        } catch (const WorkbookError &e) {
            EXPECT_EQ(e.message(), QStringLiteral("非法页码"));
        }
        EXPECT_EQ(b.book.sheet(index), nullptr);
    }
    b.book.setActiveSheet(1);
    b.book.setActiveSheet(5);  // does nothing
    EXPECT_EQ(b.book.activeSheet(), 1);
}

TEST(Workbook, HiddenColumnsStayInTheSheet)
{
    Book b;
    b.first.setCellText(4, 2, QStringLiteral("保留"));
    // Both ends are included: columns D, E and F.
    b.first.hideColumns(3, 5);
    for (int c = 0; c < 8; ++c)
        EXPECT_EQ(b.first.isColumnHidden(c), c >= 3 && c <= 5) << c;
    EXPECT_EQ(b.first.text(4, 2), QStringLiteral("保留"));
    EXPECT_FALSE(b.second.isColumnHidden(4));
}

TEST(Workbook, PaletteIsExcel97Default)
{
    Workbook book;
    EXPECT_EQ(book.palette().color(1), qRgb(255, 255, 255));
    EXPECT_EQ(book.palette().color(3), qRgb(0, 255, 0));
    // Indices 3 and 11 both hold pure green.
    EXPECT_EQ(book.palette().color(11), qRgb(0, 255, 0));
    EXPECT_EQ(book.palette().color(22), qRgb(0xC0, 0xC0, 0xC0));
    EXPECT_EQ(book.palette().color(63), qRgb(0x33, 0x33, 0x33));
}

TEST(Workbook, CellsIterateRowByRowWhateverTheWriteOrder)
{
    Workbook book;
    Sheet &s = book.addSheet(QStringLiteral("S"));
    // (2, 0) is written twice, so 7 distinct cells remain; iteration must still come out by row,
    // then by column.
    const std::pair<int, int> writes[] = {{5, 3}, {0, 3}, {2, 0}, {255, 9}, {1, 3}, {0, 9}, {3, 3}, {2, 0}};
    for (const auto &[col, row] : writes)
        s.setValue(col, row, CellValue::number(col * 100 + row));
    std::vector<quint32> keys;
    for (int row = 0; row < s.cells().rowCount(); ++row) {
        for (const CellSlot &slot : s.cells().row(row)) {
            keys.push_back(Sheet::key(slot.col, row));
            EXPECT_EQ(s.valueOf(slot), CellValue::number(slot.col * 100 + row));
        }
    }
    const std::vector<quint32> expected = {Sheet::key(2, 0), Sheet::key(0, 3), Sheet::key(1, 3), Sheet::key(3, 3),
                                           Sheet::key(5, 3), Sheet::key(0, 9), Sheet::key(255, 9)};
    EXPECT_EQ(keys, expected);
    EXPECT_EQ(s.cells().size(), 7u);
    EXPECT_EQ(s.usedRowCount(), 10);
    // A cell in column 255 makes the used width the full 256 columns.
    EXPECT_EQ(s.usedColumnCount(), 256);
    s.clearCell(255, 9);
    s.clearCell(0, 9);
    // Rows 3 and below remain, giving 3 + 1.
    EXPECT_EQ(s.usedRowCount(), 4);
    s.clearCell(2, 0);
    EXPECT_EQ(s.cells().firstRow(), 3);
    EXPECT_EQ(s.cells().size(), 4u);
}

TEST(Workbook, TypedRatesDriveFormulasAndShowAsEntered)
{
    // A derivation workbook: rates typed as percentages, amounts as texts, results read back
    // as shown.
    Workbook book;
    Sheet &inputs = book.addSheet(QStringLiteral("参数"));
    Sheet &result = book.addSheet(QStringLiteral("结果"));
    result.setFormula(1, 1, QStringLiteral("参数!C5*参数!D10+参数!C5*参数!D11"));
    result.setNumberFormat(1, 1, QStringLiteral("0.00"));
    // The thousands separator is accepted: C5 is 1000.5, D10 is 0.03 and D11 is 0, so B2 = 1000.5
    // * 0.03 + 1000.5 * 0 = 30.015, shown with format 0.00 as 30.02.
    inputs.setCellText(2, 4, QStringLiteral("1,000.50"));
    inputs.setCellText(3, 9, QStringLiteral("3%"));
    inputs.setCellText(3, 10, QStringLiteral("0%"));
    EXPECT_EQ(result.displayText(1, 1), QStringLiteral("30.02"));
    EXPECT_EQ(result.editText(1, 1), QStringLiteral("=参数!C5*参数!D10+参数!C5*参数!D11"));
    inputs.setCellText(3, 9, QStringLiteral("17%"));
    inputs.setCellText(3, 10, QStringLiteral("17%"));
    // 1000.5 * 0.17 * 2 = 340.17.
    EXPECT_EQ(result.displayText(1, 1), QStringLiteral("340.17"));
    EXPECT_EQ(inputs.editText(3, 10), QStringLiteral("17%"));
    inputs.setCellText(2, 4, QString());  // an empty amount reads as 0
    EXPECT_EQ(result.displayText(1, 1), QStringLiteral("0.00"));
    // A score stored as text entry reads back as its percentage rendering.
    inputs.setCellText(5, 1, QStringLiteral("85.50%"));
    // The cell keeps the percentage as typed, including the trailing zero, while its value is
    // 0.855.
    EXPECT_EQ(inputs.text(5, 1), QStringLiteral("85.50%"));
    EXPECT_DOUBLE_EQ(inputs.value(5, 1).toNumber(), 0.855);
}
