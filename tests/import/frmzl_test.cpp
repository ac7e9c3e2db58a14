// The data-setup window driven as a user would: showing it, opening a source workbook written by
// xlwt, period headers kept equal on all sheets, import targets and the cash-flow menu, column
// import of matched rows, and " 保存数据" with the saved file connected and read back by xlrd.
#include "import/tfrmzl.h"

#include "import/matchtable.h"
#include "sheet/gridwidget.h"
#include "shell/dataconnection.h"
#include "shell/errorreport.h"
#include "shell/periodpanel.h"

#include "../sheet/qstringprint.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace corvanta;

namespace {

// Runs a program; its standard output, or a failure naming what went wrong.
QString run(const QString &program, const QStringList &args)
{
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return QStringLiteral("FAILED: ") + program + QLatin1Char(' ') + args.join(u' ')
               + QLatin1Char('\n') + QString::fromUtf8(p.readAllStandardError());
    return QString::fromUtf8(p.readAllStandardOutput());
}

QStringList items(const QComboBox *combo)
{
    QStringList texts;
    for (int i = 0; i < combo->count(); ++i)
        texts << combo->itemText(i);
    return texts;
}

class FrmZlTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ErrorReport::setHandler([this](const QString &text) { errors << text; });
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("Formats")));
        const QString made = run(QStringLiteral(CORVANTA_TOOLS_DIR "/xlsmake"),
                                 {QStringLiteral(CORVANTA_SOURCE_DIR "/data/formats/Data.txt"), path("Formats/$Data")});
        ASSERT_FALSE(made.startsWith(QStringLiteral("FAILED"))) << made;
        writeMatchTable(path("Formats/$Data1"), 3);
        const QString source = run(QStringLiteral("/usr/bin/python3"),
                                   {QStringLiteral(CORVANTA_FIXTURES "/import/source_xlwt.py"), path("source.xls")});
        ASSERT_FALSE(source.startsWith(QStringLiteral("FAILED"))) << source;

        w.AppPath = dir.path() + QLatin1Char('/');
        w.hooks.GridPP = &matchGrid;
        w.hooks.PickerGrid = &picker;
        w.hooks.ConnectData = [this](const QString &file, QString *error) {
            ++connects;
            return data.Reconnect(file, panel, error);
        };
        w.OpenDialog1 = [this] { return openChoice; };
        w.SaveDialog1 = [this] { return saveChoice; };
        w.show();
        ASSERT_TRUE(errors.isEmpty()) << errors.join(u'\n');
    }
    void TearDown() override { ErrorReport::setHandler({}); }

    QString path(const char *name) const { return dir.filePath(QString::fromUtf8(name)); }

    static void writeMatchTable(const QString &file, int sheets)
    {
        Workbook book;
        for (int i = 0; i < sheets; ++i) {
            Sheet &s = book.addSheet(QStringLiteral("匹配%1").arg(i));
            s.setCellText(0, 0, QStringLiteral("匹配项目"));
            s.setCellText(2, 0, QStringLiteral("匹配度"));
        }
        ASSERT_TRUE(book.save(file)) << book.errorString();
    }

    void openSource(const QString &file)
    {
        openChoice = file;
        w.bsSkinSpeedButton2->click();
    }

    // Types text into a cell of the shown organised sheet through the grid's view.
    void type(int col, int row, const QString &text)
    {
        QAbstractItemModel *model = w.GridTmp->view()->model();
        ASSERT_TRUE(model->setData(model->index(row, col), text, Qt::EditRole));
    }

    QTemporaryDir dir;
    QStringList errors;
    GridWidget matchGrid;
    GridWidget picker;
    PeriodPanel panel;
    DataConnection data;
    int connects = 0;
    QString openChoice;
    QString saveChoice;
    TFrmZl w;
};

const QStringList kBalanceTargets{QStringLiteral("[资产负债表]期间3"), QStringLiteral("[资产负债表]期间2"),
                                  QStringLiteral("[资产负债表]期间1"), QStringLiteral("[资产负债表]备用列")};

}  // namespace

TEST_F(FrmZlTest, ShowingLoadsTheTemplateAndTheSavedMatchTableDiscardingChanges)
{
    const Workbook &organised = w.GridTmp->workbook();
    ASSERT_EQ(organised.sheetCount(), 3);
    EXPECT_EQ(organised.page(0).name(), QStringLiteral("资产负债表"));
    EXPECT_EQ(organised.page(1).text(0, 1), QStringLiteral("营业收入"));
    for (int s = 0; s < 3; ++s)
        EXPECT_EQ(organised.page(s).text(2, 0), QStringLiteral("期间2"));
    EXPECT_EQ(matchGrid.workbook().sheetCount(), 3);
    EXPECT_TRUE(w.CombD->count() == 0 && w.CombD->currentIndex() == -1);
    EXPECT_EQ(w.GridTmp->popupMenu(), nullptr);

    w.GridTmp->workbook().page(0).setCellText(1, 1, QStringLiteral("5"));
    matchGrid.workbook().page(0).setCellText(2, 1, QStringLiteral("90%"));
    w.hide();
    w.show();
    EXPECT_EQ(w.GridTmp->workbook().page(0).text(1, 1), QString());
    EXPECT_EQ(matchGrid.workbook().page(0).text(2, 1), QString());
    EXPECT_TRUE(errors.isEmpty());
}

TEST_F(FrmZlTest, MissingTemplatesAreReportedAndKeepWhatTheGridsHeld)
{
    w.GridTmp->workbook().page(0).setCellText(1, 1, QStringLiteral("5"));
    ASSERT_TRUE(QFile::rename(path("Formats/$Data"), path("Formats/Data.bak")));
    w.hide();
    w.show();
    w.bsSkinSpeedButton4->click();  // "重新整理"
    EXPECT_EQ(errors, QStringList(2, QStringLiteral("非法的文件名 ") + path("Formats/$Data")));
    EXPECT_EQ(w.GridTmp->workbook().page(0).text(1, 1), QStringLiteral("5"));

    errors.clear();
    ASSERT_TRUE(QFile::rename(path("Formats/Data.bak"), path("Formats/$Data")));
    ASSERT_TRUE(QFile::remove(path("Formats/$Data1")));
    matchGrid.workbook().page(0).setCellText(2, 1, QStringLiteral("90%"));
    w.hide();
    w.show();
    EXPECT_EQ(errors, QStringList{QStringLiteral("非法的文件名 ") + path("Formats/$Data1")});
    EXPECT_EQ(w.GridTmp->workbook().page(0).text(1, 1), QString());
    EXPECT_EQ(matchGrid.workbook().page(0).text(2, 1), QStringLiteral("90%"));
}

TEST_F(FrmZlTest, OpeningASourceWorkbookFillsTheGridsAndListsTheBalanceSheetTargets)
{
    openChoice.clear();  // cancelled
    w.bsSkinSpeedButton2->click();
    EXPECT_TRUE(w.SourceFileName.isEmpty());
    EXPECT_EQ(w.GridData->workbook().sheetCount(), 0);

    w.GridTmp->setActiveSheet(2);  // opened while the cash-flow sheet is shown
    openSource(path("source.xls"));
    EXPECT_EQ(w.SourceFileName, path("source.xls"));
    EXPECT_EQ(w.GridData->workbook().page(0).text(1, 2), QStringLiteral("应收帐款（净额）"));
    EXPECT_EQ(w.GridData->workbook().page(0).value(2, 1), CellValue::number(1234.5));
    EXPECT_EQ(picker.workbook().page(1).text(0, 1), QStringLiteral("营业收入"));
    for (int s = 0; s < 3; ++s)
        for (int c = 0; c < 7; ++c)
            EXPECT_EQ(matchGrid.workbook().page(s).isColumnHidden(c), c >= 3 && c <= 5) << s << " " << c;
    EXPECT_EQ(items(w.CombD), kBalanceTargets);
    EXPECT_EQ(w.CombD->currentIndex(), 0);
    EXPECT_EQ(w.N2->text(), QStringLiteral("导入此列数据到：[资产负债表]期间3"));
    EXPECT_TRUE(errors.isEmpty());
}

TEST_F(FrmZlTest, UnreadableSourceOrShortMatchTableStopsTheOpening)
{
    QFile junk(path("junk.xls"));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write("plain text, no workbook");
    junk.close();
    openSource(junk.fileName());
    EXPECT_EQ(errors, QStringList{QStringLiteral("非法的流格式")});
    EXPECT_EQ(w.SourceFileName, junk.fileName());
    EXPECT_EQ(w.CombD->count(), 0);

    errors.clear();
    writeMatchTable(path("short.xls"), 2);
    ASSERT_TRUE(matchGrid.load(path("short.xls")));
    openSource(path("source.xls"));
    EXPECT_EQ(errors, QStringList{QStringLiteral("非法页码")});
    EXPECT_EQ(w.CombD->count(), 0);
    EXPECT_EQ(picker.workbook().sheetCount(), 0);
}

TEST_F(FrmZlTest, PeriodHeadersStayEqualOnAllSheets)
{
    openSource(path("source.xls"));
    w.GridTmp->setActiveSheet(1);
    w.CombD->setCurrentIndex(2);
    type(2, 0, QStringLiteral("2008年"));
    for (int s = 0; s < 3; ++s)
        EXPECT_EQ(w.GridTmp->workbook().page(s).text(2, 0), QStringLiteral("2008年")) << s;
    EXPECT_EQ(w.CombD->itemText(1), QStringLiteral("[利润表]2008年"));
    EXPECT_EQ(w.CombD->currentIndex(), 2);
    EXPECT_EQ(w.N2->text(), QStringLiteral("导入此列数据到：[利润表]期间1"));

    // Column 0, column 4 and rows below the header are the sheet's own.
    const struct { int col, row; } own[] = {{4, 0}, {0, 0}, {2, 5}};
    for (const auto &cell : own) {
        type(cell.col, cell.row, QStringLiteral("本表"));
        for (int s : {0, 2})
            EXPECT_NE(w.GridTmp->workbook().page(s).text(cell.col, cell.row), QStringLiteral("本表"));
    }

    // A header edit while no target is selected fills the list and leaves it without a selection.
    w.CombD->setCurrentIndex(-1);
    type(3, 0, QStringLiteral("2007年"));
    EXPECT_EQ(w.GridTmp->workbook().page(2).text(3, 0), QStringLiteral("2007年"));
    EXPECT_EQ(w.CombD->count(), 4);
    EXPECT_EQ(w.CombD->currentIndex(), -1);
    EXPECT_FALSE(w.N2->isEnabled());
}

TEST_F(FrmZlTest, ActiveCellSelectsTheTargetAndOffersCashFlowOnlyOnItsPeriods)
{
    openSource(path("source.xls"));
    // sheet, column moved to, selected target afterwards, cash-flow menu offered
    const struct { int sheet, col, target; bool cashFlow; } moves[] = {
        {0, 3, 2, false}, {0, 0, 2, false}, {0, 5, 2, false}, {0, 1, 0, false}, {1, 2, 1, false},
        {2, 1, 0, true},  {2, 3, 2, true},  {2, 4, 3, false}, {2, 2, 1, true},  {2, 0, 1, false},
    };
    for (const auto &m : moves) {
        SCOPED_TRACE(QStringLiteral("sheet %1 column %2").arg(m.sheet).arg(m.col).toStdString());
        w.GridTmp->setActiveSheet(m.sheet);
        w.GridTmp->setActiveCell(m.col, 7);
        EXPECT_EQ(w.CombD->currentIndex(), m.target);
        EXPECT_EQ(w.GridTmp->popupMenu(), m.cashFlow ? w.bsSkinPopupMenu2 : nullptr);
    }
    EXPECT_EQ(w.N2->text(), QStringLiteral("导入此列数据到：[现金流量表]期间2"));

    // Leaving the cash-flow sheet with the active cell in a period column withdraws the menu,
    // and coming back offers it again.
    w.GridTmp->setActiveCell(2, 3);
    ASSERT_EQ(w.GridTmp->popupMenu(), w.bsSkinPopupMenu2);
    w.GridTmp->setActiveSheet(1);
    EXPECT_EQ(w.GridTmp->popupMenu(), nullptr);
    EXPECT_EQ(items(w.CombD).first(), QStringLiteral("[利润表]期间3"));
    EXPECT_EQ(matchGrid.activeSheet(), 1);
    w.GridTmp->setActiveSheet(2);
    EXPECT_EQ(w.GridTmp->popupMenu(), w.bsSkinPopupMenu2);
}

TEST_F(FrmZlTest, ImportsTheSelectedColumnForMatchedRowsSavesAndConnects)
{
    openSource(path("source.xls"));
    MatchTable table(matchGrid.workbook());
    // organised row of the balance sheet, source row, score (as matching or the picker leave it)
    const struct { int row, sourceRow; double score; } records[] = {
        {1, 1, 80.0},    // 货币资金
        {5, 2, 100.0},   // 应收账款 from 应收帐款（净额）
        {8, 3, 100.0},   // 其他应收款: its source cell in column C is empty
        {9, 4, 79.99},   // 存货, not matched
    };
    for (const auto &r : records) {
        table.SetMatchPercent(r.row, 0, r.score);
        table.SetMatchSource(r.row, 0, 0, r.sourceRow, 1);
    }
    w.GridTmp->workbook().page(0).setCellText(2, 9, QStringLiteral("7"));
    w.GridTmp->setActiveCell(2, 1);  // target: column 2
    // On the income sheet of the source no record qualifies.
    w.GridData->setActiveSheet(1);
    w.GridData->setSelection(QRect(1, 1, 1, 1));
    w.N2->trigger();
    EXPECT_EQ(w.GridTmp->workbook().page(0).text(2, 1), QString());

    w.GridData->setActiveSheet(0);
    w.GridData->setSelection(QRect(2, 3, 2, 2));  // column C, with more selected to the right
    w.N2->trigger();
    EXPECT_EQ(w.LabDate->Tag, 2);
    EXPECT_EQ(w.LabDate->text(), QStringLiteral("当前导入数据列为：[C] 列"));
    const Sheet &balance = w.GridTmp->workbook().page(0);
    EXPECT_EQ(balance.value(2, 1), CellValue::number(1234.5));
    EXPECT_EQ(balance.value(2, 5), CellValue::number(88000));
    EXPECT_EQ(balance.value(2, 8), CellValue());
    EXPECT_EQ(balance.value(2, 9), CellValue::number(7));
    for (int row : {1, 5, 8})
        EXPECT_EQ(balance.backgroundColor(2, row), 3) << row;
    EXPECT_EQ(balance.backgroundColor(2, 9), kNoFill);
    EXPECT_EQ(balance.text(1, 1), QString());
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'\n');

    for (const auto &[col, text] : {std::pair{1, "2009年"}, std::pair{2, "2008年"}, std::pair{3, "2007年"}})
        type(col, 0, QString::fromUtf8(text));
    saveChoice.clear();
    w.bsSkinSpeedButton1->click();
    EXPECT_EQ(connects, 0);

    saveChoice = path("华源整理.xls");
    w.bsSkinSpeedButton1->click();
    EXPECT_EQ(connects, 1);
    EXPECT_EQ(data.DataFileName(), saveChoice);
    EXPECT_EQ(panel.Periods(), (QStringList{QStringLiteral("2009年"), QStringLiteral("2008年"), QStringLiteral("2007年")}));
    EXPECT_FALSE(w.GridTmp->isModified());

    // What another reader sees: sheets, equal headers, the imported numbers and their green fill.
    const QString xlrd = run(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), QStringLiteral(R"(
import sys, xlrd
b = xlrd.open_workbook(sys.argv[1], formatting_info=True)
for s in b.sheets():
    print(s.name, '|'.join(str(s.cell_value(0, c)) for c in range(4)))
s = b.sheet_by_index(0)
for r in (1, 5, 9):
    xf = b.xf_list[s.cell_xf_index(r, 2)]
    print(r, repr(s.cell_value(r, 2)), xf.background.fill_pattern, b.colour_map.get(xf.background.pattern_colour_index))
)"), saveChoice});
    EXPECT_EQ(xlrd, QStringLiteral("资产负债表 项目|2009年|2008年|2007年\n利润表 项目|2009年|2008年|2007年\n"
                                   "现金流量表 项目|2009年|2008年|2007年\n1 1234.5 1 (0, 255, 0)\n5 88000.0 1 (0, 255, 0)\n9 7.0 0 None\n"));
}

TEST_F(FrmZlTest, FailedSaveIsReportedAndConnectsNothing)
{
    saveChoice = path("无此目录/out.xls");
    w.bsSkinSpeedButton1->click();
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors.first().contains(saveChoice)) << errors.first();
    EXPECT_EQ(connects, 0);
    EXPECT_TRUE(data.DataFileName().isEmpty());

    // A saved workbook that does not connect is left without a message.
    errors.clear();
    w.GridTmp->workbook().page(0).setName(QStringLiteral("资产"));
    saveChoice = path("other.xls");
    w.bsSkinSpeedButton1->click();
    EXPECT_TRUE(errors.isEmpty());
    EXPECT_EQ(connects, 1);
    EXPECT_EQ(data.DataFileName(), saveChoice);
    EXPECT_TRUE(QFile::exists(saveChoice));
}

TEST_F(FrmZlTest, TheTemplateSavedAsItIsConnectsWithItsPeriodsInColumnOrder)
{
    saveChoice = path("空白.xls");
    w.bsSkinSpeedButton1->click();
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'\n');
    EXPECT_EQ(panel.Periods(), (QStringList{QStringLiteral("期间3"), QStringLiteral("期间2"), QStringLiteral("期间1")}));
}

TEST_F(FrmZlTest, ImportWithoutATargetIsRefused)
{
    openSource(path("source.xls"));
    MatchTable(matchGrid.workbook()).SetMatchPercent(1, 0, 100.0);
    w.CombD->setCurrentIndex(-1);
    EXPECT_FALSE(w.N2->isEnabled());
    w.N2Click();
    EXPECT_EQ(w.GridTmp->workbook().page(0).text(0, 1), QStringLiteral("货币资金"));
    EXPECT_FALSE(w.GridTmp->isModified());
}
