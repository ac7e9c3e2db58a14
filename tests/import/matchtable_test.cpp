#include "import/matchtable.h"
#include "sheet/workbook.h"
#include "sheet/workbooktext.h"

#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace corvanta;

namespace {

QString S(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

// A blank match table of three sheets with a header row and two records.
void buildTable(Workbook &book, int sheets = 3)
{
    QString description;
    for (int i = 0; i < sheets; ++i)
        description += S("sheet 表%1\nrow 1 匹配项目\t标准项目\t匹配度\t数据表\t数据行\t名称列\nrow 3 \t货币资金\t0%\t0\t0\t0\n").arg(i);
    QString error;
    ASSERT_TRUE(BuildWorkbook(description, book, &error)) << error.toStdString();
}

QStringList recordTexts(const Workbook &book, int sheet, int row)
{
    QStringList texts;
    for (int col = 0; col <= 5; ++col)
        texts << book.sheet(sheet)->text(col, row);
    return texts;
}

QString runPython(const QStringList &args, const QString &input = QString())
{
    QProcess p;
    p.start(QStringLiteral("/usr/bin/python3"), args);
    p.write(input.toUtf8());
    p.closeWriteChannel();
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return QStringLiteral("python failed: ") + QString::fromUtf8(p.readAllStandardError());
    return QString::fromUtf8(p.readAllStandardOutput());
}

}  // namespace

TEST(MatchTable, ScoresAreStoredWithTwoDecimalsAndReadBack)
{
    Workbook book;
    buildTable(book);
    MatchTable table(book);
    const std::pair<double, const char *> cases[] = {
        {83.333333, "83.33%"}, {100.0, "100.00%"}, {7.5, "7.50%"}, {80.5, "80.50%"}, {79.994, "79.99%"}, {0, "0.00%"}};
    for (const auto &[score, text] : cases) {
        table.SetMatchPercent(2, 1, score);
        EXPECT_EQ(book.sheet(1)->text(2, 2), S(text));
        EXPECT_DOUBLE_EQ(table.MatchPercent(2, 1), MatchTable::StoredScore(score));
    }
    EXPECT_DOUBLE_EQ(MatchTable::StoredScore(79.996), 80.0);
}

TEST(MatchTable, ScoreReadingAcceptsTextsAndPercentNumbers)
{
    Workbook book;
    buildTable(book);
    MatchTable table(book);
    Sheet &sheet = *book.sheet(0);
    const std::pair<const char *, double> typed[] = {
        {"85.00%", 85.0}, {"100%", 100.0}, {"0%", 0.0}, {"", 0.0}, {" ", 0.0}, {"无", 0.0}, {"%", 0.0}};
    for (const auto &[entry, expected] : typed) {
        sheet.setCellText(2, 1, S(entry));
        EXPECT_DOUBLE_EQ(table.MatchPercent(1, 0), expected) << entry;
    }
    // Stored as texts rather than numbers.
    sheet.setValue(2, 1, CellValue::text(S("83.33%")));
    EXPECT_DOUBLE_EQ(table.MatchPercent(1, 0), 83.33);
    sheet.setValue(2, 1, CellValue::text(S("85")));
    EXPECT_DOUBLE_EQ(table.MatchPercent(1, 0), 85.0);
}

TEST(MatchTable, RecordPositionsReadAsAllOrNothing)
{
    Workbook book;
    buildTable(book);
    MatchTable table(book);
    table.SetMatchSource(4, 2, 1, 17, 3);
    const MatchRecord record = table.ReadMatchRecord(4, 2);
    EXPECT_EQ(record.MatchSheet, 1);
    EXPECT_EQ(record.MatchRow, 17);
    EXPECT_EQ(record.MatchCol, 3);
    EXPECT_EQ(recordTexts(book, 2, 4).mid(3), QStringList({S("1"), S("17"), S("3")}));

    book.sheet(2)->setCellText(4, 4, S("十七"));  // one field no integer: all three read 0
    const MatchRecord broken = table.ReadMatchRecord(4, 2);
    EXPECT_EQ(broken.MatchSheet + broken.MatchRow + broken.MatchCol, 0);
    const MatchRecord missing = table.ReadMatchRecord(4, 9);  // no such sheet: 0s, no error
    EXPECT_EQ(missing.MatchSheet + missing.MatchRow + missing.MatchCol, 0);
    EXPECT_EQ(table.ReadMatchRecord(30, 0).MatchCol, 0);
}

TEST(MatchTable, ManualMatchAndClearingWriteTheirTexts)
{
    Workbook book;
    buildTable(book);
    MatchTable table(book);
    // A hand match of cell (2, 7) of source sheet 1 into row 2 of sheet 0.
    table.SetManualMatch(2, 0, S("=应收账款"), 1, 7, 2);
    EXPECT_EQ(recordTexts(book, 0, 2), QStringList({S("=应收账款"), S("货币资金"), S("100%"), S("1"), S("7"), S("2")}));
    EXPECT_DOUBLE_EQ(table.MatchPercent(2, 0), 100.0);
    EXPECT_FALSE(book.sheet(0)->cell(0, 2)->isFormula());

    table.ClearMatch(2, 0);
    EXPECT_EQ(recordTexts(book, 0, 2), QStringList({S(" "), S("货币资金"), S("0%"), S("0"), S("0"), S("0")}));
    // The header row is a row like any other for the record commands.
    table.ClearMatch(0, 0);
    EXPECT_EQ(recordTexts(book, 0, 0), QStringList({S(" "), S("标准项目"), S("0%"), S("0"), S("0"), S("0")}));
}

TEST(MatchTable, MissingSheetsReportTheInvalidPage)
{
    Workbook book;
    buildTable(book, 2);
    MatchTable table(book);
    try {
        table.MatchPercent(1, 2);
        FAIL() << "no error for a missing sheet";
    } catch (const WorkbookError &error) {
        EXPECT_EQ(error.message(), S("非法页码"));
    }
    EXPECT_THROW(table.SetMatchPercent(1, 5, 90), WorkbookError);
    EXPECT_THROW(table.HideRecordColumns(), WorkbookError);
    // The sheets before the missing one are hidden all the same.
    for (int col = 3; col <= 5; ++col) {
        EXPECT_TRUE(book.sheet(0)->isColumnHidden(col));
        EXPECT_TRUE(book.sheet(1)->isColumnHidden(col));
    }
    EXPECT_FALSE(book.sheet(0)->isColumnHidden(2));
    EXPECT_FALSE(book.sheet(0)->isColumnHidden(6));
}

TEST(MatchTable, PairedNameColumnIsTheRightMostRecordedColumnLeftOfTheData)
{
    Workbook book;
    buildTable(book);
    MatchTable table(book);
    for (int row = 1; row <= 6; ++row)
        table.SetMatchSource(row, 1, 0, row, 0);  // automatic matching on column A
    table.SetMatchSource(7, 1, 0, 9, 1);          // a hand match from column B
    table.SetMatchSource(8, 1, 2, 9, 3);          // another source sheet
    table.SetMatchSource(9, 0, 0, 9, 2);          // another organised sheet
    book.setActiveSheet(1);

    struct Case { int sourceSheet, dataColumn, expected; };
    const Case cases[] = {{0, 2, 1}, {0, 5, 1}, {0, 1, 0}, {0, 0, 0}, {2, 4, 3}, {2, 3, 0}, {1, 9, 0}};
    for (const Case &c : cases)
        EXPECT_EQ(table.PairedNameColumn(1, c.sourceSheet, c.dataColumn), c.expected)
            << c.sourceSheet << " " << c.dataColumn;

    // Only the rows of the shown table sheet are read: row 9 lies beyond sheet 0's used rows.
    book.setActiveSheet(0);
    EXPECT_EQ(table.PairedNameColumn(1, 0, 5), 1);
    book.setActiveSheet(2);
    EXPECT_EQ(table.PairedNameColumn(1, 0, 5), 0);
}

TEST(MatchTable, SavedTableReadsBackInXlrdAndOurReader)
{
    Workbook book;
    buildTable(book);
    MatchTable table(book);
    table.SetMatchText(3, 0, S(" 货币资金 "));
    table.SetMatchPercent(3, 0, 83.333);
    table.SetMatchSource(3, 0, 1, 12, 2);
    table.HideRecordColumns();
    QTemporaryDir dir;
    const QString path = dir.filePath(S("匹配.TQVX"));
    ASSERT_TRUE(book.save(path)) << book.errorString().toStdString();

    const QString dump = runPython({S(CORVANTA_SOURCE_DIR "/tests/sheet/xlrd_dump.py"), path});
    EXPECT_TRUE(dump.contains(S("sheet\t表0\t4\t3 4 5\n"))) << dump.toStdString();
    EXPECT_TRUE(dump.contains(S("A4\t1\t 货币资金 \t"))) << dump.toStdString();
    EXPECT_TRUE(dump.contains(S("C4\t2\t0.833"))) << dump.toStdString();
    EXPECT_TRUE(dump.contains(S("E4\t2\t12.0\t"))) << dump.toStdString();

    Workbook again;
    ASSERT_TRUE(again.load(path));
    MatchTable reread(again);
    EXPECT_DOUBLE_EQ(reread.MatchPercent(3, 0), 83.33);
    EXPECT_EQ(reread.ReadMatchRecord(3, 0).MatchRow, 12);
    EXPECT_EQ(again.sheet(0)->text(0, 3), S(" 货币资金 "));
    EXPECT_TRUE(again.sheet(2)->isColumnHidden(4));
}

TEST(MatchTable, ReadsAMatchFileWrittenByXlwt)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(S("xlwt.TQVX"));
    // Scores as texts on sheet 0, as percentage numbers on sheet 1; positions as numbers.
    const QString script = S(R"(
import sys, xlwt
book = xlwt.Workbook(encoding='utf-8')
pct = xlwt.easyxf(num_format_str='0.00%')
for name in ('资产负债表', '利润表', '现金流量表'):
    s = book.add_sheet(name)
    for c, h in enumerate(('匹配项目', '标准项目', '匹配度', '数据表', '数据行', '名称列')):
        s.write(0, c, h)
a = book.get_sheet(0)
a.write(1, 0, '应收帐款'); a.write(1, 2, '92.50%'); a.write(1, 3, 0); a.write(1, 4, 6); a.write(1, 5, 1)
b = book.get_sheet(1)
b.write(2, 0, '营业收入'); b.write(2, 2, 0.905, pct); b.write(2, 3, 1); b.write(2, 4, 3); b.write(2, 5, 0)
book.save(sys.argv[1])
)");
    const QString out = runPython({S("-"), path}, script);
    ASSERT_TRUE(out.isEmpty()) << out.toStdString();
    Workbook book;
    ASSERT_TRUE(book.load(path)) << book.errorString().toStdString();
    MatchTable table(book);
    EXPECT_DOUBLE_EQ(table.MatchPercent(1, 0), 92.5);
    EXPECT_DOUBLE_EQ(table.MatchPercent(2, 1), 90.5);
    EXPECT_EQ(table.ReadMatchRecord(1, 0).MatchRow, 6);
    EXPECT_EQ(table.ReadMatchRecord(1, 0).MatchCol, 1);
    EXPECT_EQ(table.ReadMatchRecord(2, 1).MatchSheet, 1);
    EXPECT_DOUBLE_EQ(table.MatchPercent(1, 2), 0.0);
}
