// Column import on workbooks: which match records qualify, the paired name column, and the
// text that reaches the target cell with its green mark.
#include "import/columnimport.h"
#include "import/matchtable.h"
#include "sheet/workbook.h"

#include "../sheet/qstringprint.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace corvanta;

namespace {

struct Record
{
    const char *score;
    const char *sheet;
    const char *row;
    const char *col;
};

// A source workbook of two sheets, an organised workbook of four and a match table of three.
struct Books
{
    Books()
    {
        Sheet &s0 = source.addSheet(QStringLiteral("资产负债表"));
        Sheet &s1 = source.addSheet(QStringLiteral("利润表"));
        for (int r = 0; r < 8; ++r) {
            s0.setCellText(1, r, QStringLiteral("项目%1").arg(r));
            s0.setCellText(2, r, QString::number(100 + r));
            s1.setCellText(2, r, QString::number(200 + r));
        }
        s0.setCellText(2, 0, QStringLiteral("期末数"));
        s0.clearCell(2, 3);
        for (const char *name : {"资产负债表", "利润表", "现金流量表", "附表"}) {
            Sheet &o = organised.addSheet(QString::fromUtf8(name));
            for (int r = 0; r < 8; ++r) {
                o.setCellText(0, r, QStringLiteral("标准项目%1").arg(r));
                o.setCellText(2, r, QStringLiteral("old"));
            }
        }
        for (const char *name : {"资产负债表", "利润表", "现金流量表"})
            table.addSheet(QString::fromUtf8(name)).setCellText(0, 0, QStringLiteral("匹配项目"));
    }

    void record(int row, const Record &r, int sheet = 0)
    {
        Sheet &t = table.page(sheet);
        t.setCellText(2, row, QString::fromUtf8(r.score));
        t.setCellText(3, row, QString::fromUtf8(r.sheet));
        t.setCellText(4, row, QString::fromUtf8(r.row));
        t.setCellText(5, row, QString::fromUtf8(r.col));
    }

    Workbook source;
    Workbook organised;
    Workbook table;
};

}  // namespace

TEST(ColumnImport, ImportsOnlyRecordsMatchedOnTheShownSourceSheetAndThePairedNameColumn)
{
    Books b;
    // organised row, record, imported source row (-1: the row keeps its old value)
    const struct { int row; Record record; int from; } cases[] = {
        {1, {"80.00%", "0", "5", "1"}, 5},   // the threshold itself
        {2, {"79.99%", "0", "2", "1"}, -1},
        {3, {"100%", "0", "3", "1"}, 3},     // a hand match; its source cell is empty
        {4, {"95.00%", "1", "4", "1"}, -1},  // another source sheet
        {5, {"90.00%", "0", "6", "0"}, -1},  // matched on column A, not on the paired column B
        {6, {"85.00%", "x", "6", "1"}, -1},  // no integer position: sheet, row and column 0
        {7, {"", "0", "7", "1"}, -1},        // no score
    };
    for (const auto &c : cases)
        b.record(c.row, c.record);
    const MatchTable table(b.table);
    ColumnImport import(b.source, b.organised, table);
    EXPECT_EQ(import.PairedNameColumn(0, 0, 2), 1);
    EXPECT_EQ(import.ImportDataColumn(0, 2, 0, 2), 2);

    const Sheet &o = b.organised.page(0);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.row);
        if (c.from < 0) {
            EXPECT_EQ(o.text(2, c.row), QStringLiteral("old"));
            EXPECT_EQ(o.backgroundColor(2, c.row), kNoFill);
        } else {
            EXPECT_EQ(o.value(2, c.row), b.source.page(0).value(2, c.from));
            EXPECT_EQ(o.backgroundColor(2, c.row), ColumnImport::kImportMark);
        }
    }
    EXPECT_EQ(o.value(2, 1), CellValue::number(105));
    EXPECT_EQ(o.cell(2, 3)->value, CellValue());  // emptied, and still marked
    EXPECT_EQ(o.text(2, 0), QStringLiteral("old"));  // the header row is never written

    // The same import again changes nothing.
    int changes = 0;
    QObject::connect(&b.organised, &Workbook::cellChanged, [&] { ++changes; });
    EXPECT_EQ(import.ImportDataColumn(0, 2, 0, 2), 2);
    EXPECT_EQ(changes, 0);
}

TEST(ColumnImport, PairedNameColumnIsTheRightmostRecordedColumnLeftOfTheDataColumn)
{
    Books b;
    b.record(1, {"100%", "0", "1", "0"});
    b.record(2, {"100%", "0", "2", "1"});
    b.record(3, {"100%", "0", "3", "3"});
    b.record(4, {"100%", "1", "4", "2"});
    b.record(5, {"0%", "0", "5", "6"});  // scores play no part
    b.record(1, {"100%", "0", "1", "5"}, 1);  // another organised sheet
    const MatchTable table(b.table);
    const ColumnImport import(b.source, b.organised, table);
    const struct { int sourceSheet, dataColumn, paired; } cases[] = {
        {0, 2, 1}, {0, 4, 3}, {0, 7, 6}, {0, 1, 0}, {0, 0, 0}, {1, 3, 2}, {1, 2, 0}, {2, 9, 0},
    };
    for (const auto &c : cases)
        EXPECT_EQ(import.PairedNameColumn(0, c.sourceSheet, c.dataColumn), c.paired)
            << c.sourceSheet << " " << c.dataColumn;
}

TEST(ColumnImport, SourceValuesArriveAsTypedText)
{
    Books b;
    Sheet &s = b.source.page(0);
    s.setValue(3, 1, CellValue::number(1234.50));
    s.setValue(3, 2, CellValue::number(1e20));
    s.setValue(3, 3, CellValue::text(QStringLiteral("待核")));
    s.setFormula(3, 4, QStringLiteral("=1/3"));
    s.setValue(3, 5, CellValue::boolean(true));
    s.setValue(3, 6, CellValue::text(QStringLiteral("=B1")));  // a text that looks like a formula
    s.setValue(3, 7, CellValue::text(QStringLiteral("3%")));
    const struct { int row; const char *text; CellValue arrives; } cases[] = {
        {1, "1234.5", CellValue::number(1234.5)},
        {2, "1E20", CellValue::number(1e20)},
        {3, "待核", CellValue::text(QStringLiteral("待核"))},
        {4, "0.333333333333333", CellValue::number(0.333333333333333)},
        {5, "TRUE", CellValue::text(QStringLiteral("TRUE"))},
        {6, "=B1", CellValue::text(QStringLiteral("=B1"))},
        {7, "3%", CellValue::number(0.03)},
        {0, "", CellValue()},
    };
    const MatchTable table(b.table);
    ColumnImport import(b.source, b.organised, table);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ColumnImport::ImportText(b.source, 0, 3, c.row), QString::fromUtf8(c.text));
        import.ImportCell(0, 3, c.row, 1, 4, c.row + 1);
        EXPECT_EQ(b.organised.page(1).value(4, c.row + 1), c.arrives);
        EXPECT_FALSE(b.organised.page(1).cell(4, c.row + 1)->isFormula());
        EXPECT_EQ(b.organised.page(1).backgroundColor(4, c.row + 1), 3);
    }
    EXPECT_EQ(ColumnImport::ImportText(b.source, 5, 0, 0), QString());  // no such sheet
}

TEST(ColumnImport, MissingMatchTableSheetStopsWithTheWorkbookError)
{
    Books b;
    const MatchTable table(b.table);
    ColumnImport import(b.source, b.organised, table);
    try {
        import.ImportDataColumn(0, 2, 3, 1);
        FAIL() << "no error";
    } catch (const WorkbookError &e) {
        EXPECT_EQ(e.message(), QStringLiteral("非法页码"));
    }
    EXPECT_EQ(b.organised.page(3).text(1, 1), QString());
}
