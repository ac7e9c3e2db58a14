/*
 * Tests the match-status window and its item picker against a temporary program folder. The
 * fixture writes two three-sheet match tables under Formats/: $Data1, whose first record reads
 * "当前", and $Data2, whose first record is empty. It loads $Data1 into GridPP, replaces both file
 * dialogs with hooks that return the chosen path, and gathers every ErrorReport message. Each test
 * then presses a button or menu command and checks grid cells, hidden columns, file bytes and the
 * collected messages.
 */
#include "import/matchtable.h"
#include "import/tfrmpp.h"
#include "import/tfrmsdpp.h"
#include "sheet/gridwidget.h"
#include "sheet/workbooktext.h"
#include "shell/errorreport.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

using namespace corvanta;

namespace {

QString S(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

bool writeWorkbook(const QString &description, const QString &path)
{
    // The error text is discarded, and save runs only when building succeeded, so a bad
    // description returns false without writing a file.
    Workbook book;
    QString error;
    return BuildWorkbook(description, book, &error) && book.save(path);
}

// Each sheet gets a header row, then two records for the standard items 货币资金 and 应收账款 at 0% with
// zero positions. Only row 2 carries firstRecord in column 0. For example, sheets = 2 gives the
// two-sheet table used to provoke the page error.
QString tableDescription(const char *firstRecord, int sheets = 3)
{
    QString text;
    for (int i = 0; i < sheets; ++i) {
        text += S("sheet 表%1\nrow 1 匹配项目\t标准项目\t匹配度\t数据表\t数据行\t名称列\n").arg(i);
        text += S("row 2 %1\t货币资金\t0%\t0\t0\t0\nrow 3 \t应收账款\t0%\t0\t0\t0\n").arg(S(firstRecord));
    }
    return text;
}

QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    // A file that cannot be opened yields an empty array, so a missing file compares equal to an
    // empty one.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A program folder with the two match tables, the windows and the messages they report.
struct Fixture {
    QTemporaryDir dir;
    TFrmPP pp;
    Tfrmsdpp picker;
    QStringList reports;
    // Both dialog hooks return this path, and an empty string stands for a cancelled dialog.
    QString chosen;

    Fixture()
    {
        QDir(dir.path()).mkpath(S("Formats"));
        EXPECT_TRUE(writeWorkbook(tableDescription("当前"), path("Formats/$Data1")));
        EXPECT_TRUE(writeWorkbook(tableDescription(""), path("Formats/$Data2")));
        // The trailing slash is kept because the window's table paths are built from AppPath.
        pp.AppPath = dir.path() + QLatin1Char('/');
        pp.SaveDialog1 = [this] { return chosen; };
        pp.OpenDialog1 = [this] { return chosen; };
        // The picker writes its match into the same grid that the window shows.
        picker.MatchGrid = pp.GridPP;
        EXPECT_TRUE(pp.GridPP->load(pp.MatchTablePath()));
        // The handler captures this fixture, so the destructor resets it before the captured lists
        // go away.
        ErrorReport::setHandler([this](const QString &text) { reports << text; });
    }
    ~Fixture() { ErrorReport::setHandler({}); }
    QString path(const char *name) const { return dir.filePath(S(name)); }
    // The arguments are sheet, column, row. Column 0 holds the matched name, 1 the standard item,
    // 2 the percentage, and 3 to 5 the source sheet, row and column.
    QString cell(int sheet, int col, int row) const { return pp.GridPP->workbook().sheet(sheet)->text(col, row); }
    bool hidden(int sheet, int col) const { return pp.GridPP->workbook().sheet(sheet)->isColumnHidden(col); }
};

}  // namespace

TEST(TFrmPP, ComponentsAndDialogSettings)
{
    Fixture f;
    EXPECT_EQ(f.pp.windowTitle(), S("匹配情况"));
    EXPECT_EQ(f.pp.bsSkinSpeedButton1->text(), S(" 保存匹配文件"));
    EXPECT_EQ(f.pp.bsSkinSpeedButton2->text(), S("打开匹配文件"));
    EXPECT_EQ(f.pp.bsSkinSpeedButton3->text(), S("清除匹配"));
    EXPECT_EQ(f.pp.GridPP->popupMenu(), f.pp.bsSkinPopupMenu1);
    EXPECT_EQ(f.pp.N1->text(), S("手动匹配此项"));
    EXPECT_EQ(f.pp.N2->text(), S("清除此项匹配"));
    EXPECT_EQ(TFrmPP::MatchFileFilter(), S("Orvane匹配文件 (*.TQVX)"));
    EXPECT_EQ(f.picker.windowTitle(), S("选择匹配项"));
    EXPECT_EQ(f.picker.N1->text(), S("匹配此项"));
    // Shown, the table has the keyboard rather than a button.
    f.pp.show();
    QApplication::processEvents();
    ASSERT_NE(f.pp.focusWidget(), nullptr);
    EXPECT_TRUE(f.pp.GridPP->isAncestorOf(f.pp.focusWidget()) || f.pp.focusWidget() == f.pp.GridPP);
    f.pp.hide();
    // The global window pointers refer to the most recently constructed instances, which here are
    // this fixture's.
    EXPECT_EQ(FrmPP, &f.pp);
    EXPECT_EQ(frmsdpp, &f.picker);
}

// The real dialogs: match files by their extension, saved with it when none is typed.
TEST(TFrmPP, DialogsOfferMatchFiles)
{
    TFrmPP pp;
    struct Seen { QString title, filter, suffix; QFileDialog::AcceptMode mode; };
    QList<Seen> seen;
    QTimer poll;
    // Every 10 ms, any modal file dialog is recorded and rejected, so each dialog call returns an
    // empty string without a user.
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget())) {
            seen.append({dialog->windowTitle(), dialog->nameFilters().value(0), dialog->defaultSuffix(),
                         dialog->acceptMode()});
            dialog->reject();
        }
    });
    poll.start(10);
    EXPECT_TRUE(pp.SaveDialog1().isEmpty());
    EXPECT_TRUE(pp.OpenDialog1().isEmpty());
    ASSERT_EQ(seen.size(), 2);
    EXPECT_EQ(seen[0].title, S("保存文件"));
    EXPECT_EQ(seen[0].filter, S("Orvane匹配文件 (*.TQVX)"));
    EXPECT_EQ(seen[0].suffix, S("TQVX"));
    EXPECT_EQ(seen[0].mode, QFileDialog::AcceptSave);
    EXPECT_EQ(seen[1].title, S("打开文件"));
    EXPECT_EQ(seen[1].filter, S("Orvane匹配文件 (*.TQVX)"));
    EXPECT_EQ(seen[1].mode, QFileDialog::AcceptOpen);
}

TEST(TFrmPP, SavingWritesTheMatchFileAndTheCurrentTable)
{
    Fixture f;
    // SetMatchPercent takes row, then sheet: this sets row 2 of sheet 1 to 91.25.
    MatchTable(f.pp.GridPP->workbook()).SetMatchPercent(2, 1, 91.25);
    // Cancelled: nothing written.
    const QByteArray before = fileBytes(f.pp.MatchTablePath());
    f.chosen.clear();
    f.pp.bsSkinSpeedButton1Click();
    EXPECT_EQ(fileBytes(f.pp.MatchTablePath()), before);

    f.chosen = f.path("公司.TQVX");
    f.pp.bsSkinSpeedButton1Click();
    EXPECT_TRUE(f.reports.isEmpty()) << f.reports.join(S("; ")).toStdString();
    EXPECT_EQ(fileBytes(f.chosen), fileBytes(f.pp.MatchTablePath()));
    Workbook reread;
    ASSERT_TRUE(reread.load(f.pp.MatchTablePath()));
    EXPECT_DOUBLE_EQ(MatchTable(reread).MatchPercent(2, 1), 91.25);

    // A match file that cannot be written leaves the current table as it was.
    const QByteArray saved = fileBytes(f.pp.MatchTablePath());
    MatchTable(f.pp.GridPP->workbook()).SetMatchPercent(2, 1, 50);
    // The folder does not exist, so writing the chosen file fails, exactly one message naming the
    // path is expected, and the current table keeps its previous bytes.
    f.chosen = f.path("无此目录/公司.TQVX");
    f.pp.bsSkinSpeedButton1Click();
    ASSERT_EQ(f.reports.size(), 1);
    EXPECT_TRUE(f.reports[0].contains(f.chosen)) << f.reports[0].toStdString();
    EXPECT_EQ(fileBytes(f.pp.MatchTablePath()), saved);
}

TEST(TFrmPP, OpeningAndClearingReplaceTheTableAndHideThePositions)
{
    Fixture f;
    ASSERT_TRUE(writeWorkbook(tableDescription("打开的"), f.path("别的.TQVX")));
    const QByteArray current = fileBytes(f.pp.MatchTablePath());
    // Sheet 2 is made active so the test can check that opening a table leaves the active sheet
    // alone.
    f.pp.GridPP->setActiveSheet(2);

    f.chosen = f.path("别的.TQVX");
    f.pp.bsSkinSpeedButton2Click();
    EXPECT_EQ(f.cell(0, 0, 1), S("打开的"));
    EXPECT_EQ(f.pp.GridPP->activeSheet(), 2);  // still the sheet the data-setup window shows
    // After loading, columns 3 to 5 (positions) are hidden on all three sheets, while the
    // percentage column 2 stays visible.
    for (int sheet = 0; sheet < 3; ++sheet) {
        for (int col = 3; col <= 5; ++col)
            EXPECT_TRUE(f.hidden(sheet, col)) << sheet << " " << col;
        EXPECT_FALSE(f.hidden(sheet, 2));
    }

    f.pp.bsSkinSpeedButton3Click();  // the blank table, without asking
    EXPECT_EQ(f.cell(1, 0, 1), S(""));
    EXPECT_TRUE(f.hidden(1, 4));
    EXPECT_TRUE(f.reports.isEmpty());
    EXPECT_EQ(fileBytes(f.pp.MatchTablePath()), current);  // "Formats/$Data1" not touched
}

TEST(TFrmPP, BadTablesAreReportedAndLeaveTheShownOne)
{
    Fixture f;
    QFile junk(f.path("坏.TQVX"));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write("not a workbook");
    junk.close();
    ASSERT_TRUE(writeWorkbook(tableDescription("两张", 2), f.path("两张.TQVX")));

    f.chosen = f.path("缺少.TQVX");
    f.pp.bsSkinSpeedButton2Click();
    f.chosen = f.path("坏.TQVX");
    f.pp.bsSkinSpeedButton2Click();
    // A missing file and an unreadable one give different messages, and neither replaces the table
    // shown.
    EXPECT_EQ(f.reports, QStringList({S("非法的文件名 ") + f.path("缺少.TQVX"), S("非法的流格式")}));
    EXPECT_EQ(f.cell(0, 0, 1), S("当前"));

    // Without the blank table, clearing fails with the same file-name message and the shown table
    // stays.
    QFile::remove(f.pp.BlankTablePath());
    f.pp.bsSkinSpeedButton3Click();
    EXPECT_EQ(f.reports.value(2), S("非法的文件名 ") + f.pp.BlankTablePath());
    EXPECT_EQ(f.cell(0, 0, 1), S("当前"));

    // Fewer than three sheets: loaded, then the missing sheet is reported while hiding.
    f.chosen = f.path("两张.TQVX");
    // The two-sheet file still loads; only hiding columns on the absent third sheet reports
    // "非法页码".
    f.pp.bsSkinSpeedButton2Click();
    EXPECT_EQ(f.reports.value(3), S("非法页码"));
    EXPECT_EQ(f.cell(0, 0, 1), S("两张"));
    EXPECT_TRUE(f.hidden(1, 5));
}

TEST(TFrmPP, RecordCommandsUseTheTopLeftSelectedCell)
{
    Fixture f;
    // The source's sheet 乙 has 应收账款净额 at column 2, row index 7. The selection rectangle below
    // starts exactly there.
    ASSERT_TRUE(writeWorkbook(S("sheet 甲\nsheet 乙\nrow 8 \t\t应收账款净额\n"), f.path("源.xls")));
    ASSERT_TRUE(f.picker.GridData->load(f.path("源.xls")));
    f.picker.GridData->setActiveSheet(1);
    f.picker.GridData->setSelection(QRect(2, 7, 3, 2));
    f.pp.GridPP->setActiveSheet(1);
    // The top-left cell is column 1, row 2, so the record written is row 2 of sheet 1. The
    // expected positions "1", "7", "2" are the source sheet, row and column of the picker's
    // top-left cell.
    f.pp.GridPP->setSelection(QRect(1, 2, 4, 2));

    // "手动匹配此项" shows the picker modally; "匹配此项" fills the record and closes it.
    bool pickerWasModal = false;
    // The zero-delay timer fires inside the modal loop that N1 starts, so it can observe the modal
    // picker and accept it.
    QTimer::singleShot(0, [&] {
        pickerWasModal = QApplication::activeModalWidget() == &f.picker;
        f.picker.N1->trigger();
    });
    f.pp.N1->trigger();
    EXPECT_TRUE(pickerWasModal);
    EXPECT_FALSE(f.picker.isVisible());
    EXPECT_EQ(f.picker.result(), QDialog::Accepted);
    QStringList record;
    for (int col = 0; col <= 5; ++col)
        record << f.cell(1, col, 2);
    EXPECT_EQ(record, QStringList({S("应收账款净额"), S("应收账款"), S("100%"), S("1"), S("7"), S("2")}));

    // Clearing puts a single space in column 0, 0% in column 2 and zeros in the position columns,
    // but keeps the standard item.
    f.pp.N2->trigger();
    record.clear();
    for (int col = 0; col <= 5; ++col)
        record << f.cell(1, col, 2);
    EXPECT_EQ(record, QStringList({S(" "), S("应收账款"), S("0%"), S("0"), S("0"), S("0")}));
    EXPECT_EQ(f.cell(0, 2, 2), S("0%"));  // the other sheets untouched
    EXPECT_TRUE(f.reports.isEmpty());
}

TEST(TFrmPP, PickerWithoutASourceWorkbookMatchesNothing)
{
    Fixture f;
    f.pp.GridPP->setSelection(QRect(0, 2, 1, 1));
    // No source workbook is loaded into GridData, so the command changes no cell and reports
    // nothing.
    f.picker.N1Click();
    EXPECT_EQ(f.cell(0, 2, 2), S("0%"));
    EXPECT_TRUE(f.reports.isEmpty());
}

// The shipped tables: the blank layout, one record row per item of the organised template.
TEST(MatchTableFiles, RecordsFollowTheOrganisedTemplate)
{
    auto read = [](const char *relative, Workbook &book) {
        QFile file(S(CORVANTA_SOURCE_DIR "/") + S(relative));
        // ASSERT inside the lambda only returns from the lambda, which is why the lambda returns
        // void.
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << relative;
        QString error;
        ASSERT_TRUE(BuildWorkbook(QString::fromUtf8(file.readAll()), book, &error)) << error.toStdString();
    };
    Workbook organised, table;
    read("data/formats/Data.txt", organised);
    read("data/matchtables/MatchTable.txt", table);
    ASSERT_EQ(table.sheetCount(), organised.sheetCount());
    MatchTable records(table);
    for (int s = 0; s < table.sheetCount(); ++s) {
        const Sheet &items = *organised.sheet(s);
        const Sheet &sheet = *table.sheet(s);
        EXPECT_EQ(sheet.name(), items.name());
        EXPECT_EQ(sheet.usedRowCount(), items.usedRowCount());
        for (int col = 3; col <= 5; ++col)
            EXPECT_TRUE(sheet.isColumnHidden(col));
        // Row 0 is the header, so records start at row 1, and each standard name in column 1 must
        // equal the template's column 0.
        for (int row = 1; row < items.usedRowCount(); ++row) {
            EXPECT_EQ(sheet.text(1, row), items.text(0, row)) << s << " " << row;
            EXPECT_EQ(records.MatchPercent(row, s), 0.0);
            EXPECT_TRUE(sheet.text(0, row).isEmpty());
        }
    }
}
