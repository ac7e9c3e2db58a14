// The grid widget: its events fire before moves and only on real changes, it shows the
// workbook's cells, colours and hidden columns, and its context menu can be replaced or removed.
#include "sheet/gridwidget.h"
#include "sheet/sheetmodel.h"

#include "qstringprint.h"

#include <QApplication>
#include <QColor>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QTabBar>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <vector>

using namespace corvanta;

namespace {

// One recorded signal: kind is "change", "cell" or "sheet", and a, b, c hold that signal's
// arguments or the grid's state when it fired.
struct Event
{
    QString kind;
    int a = 0;
    int b = 0;
    int c = 0;
    // A defaulted equality lets EXPECT_EQ compare whole vectors of events.
    bool operator==(const Event &) const = default;
};

// Found by gtest through argument-dependent lookup, so mismatched events print as kind(a,b,c).
void PrintTo(const Event &e, std::ostream *os)
{
    *os << e.kind.toStdString() << "(" << e.a << "," << e.b << "," << e.c << ")";
}

// A grid loaded from a three-sheet workbook, recording its events and what it showed then.
class GridWidgetTest : public ::testing::Test
{
protected:
    // The grid loads a saved file rather than sharing the local book, so every test works on a
    // workbook read back from disk.
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        Workbook book;
        for (const char *name : {"资产负债表", "利润表", "现金流量表"}) {
            Sheet &s = book.addSheet(QString::fromUtf8(name));
            // Each sheet gets the same merge, D3:F4 (columns 3–5, rows 2–3), and the same four
            // cells.
            s.addMergedRange(QRect(QPoint(3, 2), QPoint(5, 3)));  // D3:F4
            s.setCellText(0, 0, QStringLiteral("项目"));
            s.setCellText(1, 0, QStringLiteral("2009年"));
            s.setCellText(0, 1, QStringLiteral("货币资金"));
            s.setCellText(1, 1, QStringLiteral("1234.5"));
        }
        path = dir.filePath(QStringLiteral("book.xls"));
        ASSERT_TRUE(book.save(path)) << book.errorString();
        // The signals are connected after the load, so the load's own work records no events.
        ASSERT_TRUE(grid.load(path)) << grid.errorString();
        QObject::connect(&grid, &GridWidget::cellChanged, [this](int s, int c, int r) {
            events.push_back({QStringLiteral("change"), s, c, r});
        });
        QObject::connect(&grid, &GridWidget::activeCellChanging, [this](int c, int r) {
            // Raised before the move: the grid still shows the old cell.
            const QPoint old = grid.activeCell();
            // The old cell is packed as x*1000+y: moving from D5 (3,4) records 3004.
            events.push_back({QStringLiteral("cell"), c, r, old.x() * 1000 + old.y()});
        });
        QObject::connect(&grid, &GridWidget::activeSheetChanging, [this](int s) {
            // Records the target sheet and the sheet still shown, checking that the signal fires
            // before the switch.
            events.push_back({QStringLiteral("sheet"), s, grid.activeSheet(), 0});
        });
    }

    QTemporaryDir dir;
    QString path;
    GridWidget grid;
    std::vector<Event> events;
};

}  // namespace

TEST_F(GridWidgetTest, CellChangedOnlyWhenTheContentChanges)
{
    Sheet &s = grid.workbook().page(1);
    // "1234.50" parses to the 1234.5 already stored, so nothing changes and no event is raised.
    s.setCellText(1, 1, QStringLiteral("1234.50"));  // the same number
    s.setCellText(3, 9, QString());                   // empty stays empty
    s.setBackgroundColor(1, 1, 3);                    // style only
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(grid.isModified());

    s.setCellText(1, 1, QStringLiteral("99"));
    // The second identical write changes nothing, so two events result: one for 99, one for
    // clearing.
    s.setCellText(1, 1, QStringLiteral("99"));
    s.setCellText(1, 1, QString());
    EXPECT_EQ(events, (std::vector<Event>{{QStringLiteral("change"), 1, 1, 1}, {QStringLiteral("change"), 1, 1, 1}}));
    EXPECT_TRUE(grid.isModified());
    ASSERT_TRUE(grid.save(dir.filePath(QStringLiteral("out.xls"))));
    // A save clears the modified flag.
    EXPECT_FALSE(grid.isModified());
}

TEST_F(GridWidgetTest, UserEditThroughTheViewWritesTheCellAsTyped)
{
    QAbstractItemModel *model = grid.view()->model();
    // The model indexes (row, column), the sheet (column, row): model (2,1) is sheet cell (1,2),
    // B3.
    const QModelIndex b3 = model->index(2, 1);
    // The thousands separator is accepted: "1,234.50" is stored as 1234.5 and shown as "1234.5".
    ASSERT_TRUE(model->setData(b3, QStringLiteral("1,234.50"), Qt::EditRole));
    EXPECT_EQ(grid.workbook().page(0).value(1, 2), CellValue::number(1234.5));
    EXPECT_EQ(model->data(b3, Qt::DisplayRole).toString(), QStringLiteral("1234.5"));
    ASSERT_TRUE(model->setData(b3, QStringLiteral("1234.5"), Qt::EditRole));  // no change
    EXPECT_EQ(events, (std::vector<Event>{{QStringLiteral("change"), 0, 1, 2}}));
}

TEST_F(GridWidgetTest, DeleteKeyEmptiesTheSelectedCells)
{
    grid.setSelection(QRect(QPoint(0, 1), QPoint(2, 1)));
    // setSelection may move the active cell and raise a "cell" event, so the list is cleared
    // before the key.
    events.clear();
    QKeyEvent del(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
    QApplication::sendEvent(grid.view(), &del);
    const Sheet &s = grid.workbook().page(0);
    EXPECT_EQ(s.text(0, 1), QString());
    EXPECT_EQ(s.text(1, 1), QString());
    EXPECT_EQ(s.text(1, 0), QStringLiteral("2009年"));
    // C2 was already empty, so only A2 and B2 raise change events.
    EXPECT_EQ(events, (std::vector<Event>{{QStringLiteral("change"), 0, 0, 1}, {QStringLiteral("change"), 0, 1, 1}}));
}

TEST_F(GridWidgetTest, ActiveCellChangingBeforeTheMoveAndOnlyOnAMove)
{
    grid.setActiveCell(0, 0);  // where it already is
    // Starting at A1, the event carries the old cell 0; the later selection moves to its top-left
    // (2,5) from (3,4), hence 3004.
    grid.setActiveCell(3, 4);
    EXPECT_EQ(grid.activeCell(), QPoint(3, 4));
    grid.setActiveCell(3, 4);
    grid.setSelection(QRect(QPoint(2, 5), QPoint(4, 8)));
    EXPECT_EQ(grid.selectionTopLeft(), QPoint(2, 5));
    // Column 300 lies past the last column, IV (255), so the call is ignored.
    grid.setActiveCell(300, 2);  // outside the sheet: nothing
    EXPECT_EQ(events, (std::vector<Event>{{QStringLiteral("cell"), 3, 4, 0}, {QStringLiteral("cell"), 2, 5, 3004}}));
}

TEST_F(GridWidgetTest, MouseClickOnACellRaisesTheEvent)
{
    grid.resize(600, 400);
    grid.show();
    QTableView *view = grid.view();
    // Model index (2,1) is B3, reported as cell (1,2) with old cell 0.
    const QPoint at = view->visualRect(view->model()->index(2, 1)).center();
    for (Qt::MouseButton button : {Qt::RightButton, Qt::LeftButton}) {
        QMouseEvent press(QEvent::MouseButtonPress, at, view->viewport()->mapToGlobal(at), button, button, Qt::NoModifier);
        QApplication::sendEvent(view->viewport(), &press);
        QMouseEvent release(QEvent::MouseButtonRelease, at, view->viewport()->mapToGlobal(at), button, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(view->viewport(), &release);
    }
    // The right button moves the active cell as the left one does; the second click is no move.
    EXPECT_EQ(events, (std::vector<Event>{{QStringLiteral("cell"), 1, 2, 0}}));
    EXPECT_EQ(grid.selectionTopLeft(), QPoint(1, 2));
}

TEST_F(GridWidgetTest, SheetSwitchRaisesItsEventFirstAndKeepsEachSheetsActiveCell)
{
    grid.setActiveCell(2, 3);
    events.clear();
    grid.setActiveSheet(0);   // shown already
    grid.setActiveSheet(3);   // no such sheet
    grid.setActiveSheet(-1);
    EXPECT_TRUE(events.empty());

    // Setting the tab bar's index acts as a tab click and raises the sheet event with from-sheet
    // 0.
    grid.tabs()->setCurrentIndex(2);  // a click on the tab
    EXPECT_EQ(grid.activeSheet(), 2);
    // A sheet not shown before starts at A1.
    EXPECT_EQ(grid.activeCell(), QPoint(0, 0));
    grid.setActiveCell(1, 1);
    grid.setActiveSheet(0);
    // Returning to sheet 0 restores its remembered cell without raising a cell event, as the event
    // list shows.
    EXPECT_EQ(grid.activeCell(), QPoint(2, 3));
    EXPECT_EQ(grid.activeCellOf(2), QPoint(1, 1));
    EXPECT_EQ(events, (std::vector<Event>{{QStringLiteral("sheet"), 2, 0, 0},
                                          {QStringLiteral("cell"), 1, 1, 0},
                                          {QStringLiteral("sheet"), 0, 2, 0}}));
    EXPECT_EQ(grid.tabs()->count(), 3);
    EXPECT_EQ(grid.tabs()->tabText(2), QStringLiteral("现金流量表"));
}

TEST_F(GridWidgetTest, LoadReplacesTheWorkbookSilentlyAndAFailedLoadKeepsIt)
{
    grid.workbook().page(0).setCellText(4, 4, QStringLiteral("x"));
    events.clear();
    // Reloading drops the unsaved "x" and raises no events.
    ASSERT_TRUE(grid.load(path));
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(grid.workbook().page(0).text(4, 4), QString());

    const QString missing = dir.filePath(QStringLiteral("无此文件.xls"));
    EXPECT_FALSE(grid.load(missing));
    EXPECT_EQ(grid.errorString(), QStringLiteral("非法的文件名 ") + missing);
    QFile junk(dir.filePath(QStringLiteral("junk.xls")));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write("not a workbook");
    junk.close();
    EXPECT_FALSE(grid.load(junk.fileName()));
    EXPECT_EQ(grid.errorString(), QStringLiteral("非法的流格式"));
    // After both failed loads, the workbook from the earlier load is still there, all three
    // sheets.
    EXPECT_EQ(grid.workbook().sheetCount(), 3);
    EXPECT_EQ(grid.workbook().page(2).text(0, 1), QStringLiteral("货币资金"));
}

TEST_F(GridWidgetTest, ShowsPaletteBackgroundsAndHiddenColumns)
{
    QAbstractItemModel *model = grid.view()->model();
    grid.workbook().page(0).setBackgroundColor(1, 1, 3);
    grid.refresh();
    // Palette index 3 shows as pure green; a cell without a colour shows white.
    EXPECT_EQ(model->data(model->index(1, 1), Qt::BackgroundRole).value<QBrush>().color(), QColor(0, 255, 0));
    EXPECT_EQ(model->data(model->index(1, 2), Qt::BackgroundRole).value<QBrush>().color(), QColor(Qt::white));

    // Arguments are the sheet, then the first and last column: columns D–F on sheets 0 and 1.
    grid.hideColumns(0, 3, 5);
    grid.hideColumns(1, 3, 5);
    EXPECT_TRUE(grid.view()->isColumnHidden(4));
    EXPECT_FALSE(grid.view()->isColumnHidden(6));
    EXPECT_TRUE(grid.workbook().page(1).isColumnHidden(3));
    try {
        // Sheet 3 does not exist, and the call throws WorkbookError instead of returning.
        grid.hideColumns(3, 3, 5);
        FAIL() << "no error for a missing sheet";
    } catch (const WorkbookError &e) {
        EXPECT_EQ(e.message(), QStringLiteral("非法页码"));
    }
}

// A formula whose result this program does not compute is marked, its tooltip saying why;
// it is drawn with the mark (an orange corner) that computed cells do not get.
TEST_F(GridWidgetTest, FormulasNotComputedAreMarked)
{
    Sheet &s = grid.workbook().page(0);
    s.setFormula(2, 1, QStringLiteral("NORMDIST(1,0,1,TRUE)"));
    s.setFormula(3, 1, QStringLiteral("B2*2"));
    QAbstractItemModel *model = grid.view()->model();
    // Model (1,2) is C2, the NORMDIST cell; (1,3) is D2, computed from B2.
    EXPECT_TRUE(model->data(model->index(1, 2), SheetModel::NotComputedRole).toBool());
    EXPECT_FALSE(model->data(model->index(1, 3), SheetModel::NotComputedRole).toBool());
    EXPECT_TRUE(model->data(model->index(1, 2), Qt::ToolTipRole).toString().contains(QStringLiteral("NORMDIST")));
    EXPECT_FALSE(model->data(model->index(1, 3), Qt::ToolTipRole).isValid());

    grid.resize(600, 300);
    grid.show();
    // Events are processed so the view lays out and paints before the grab.
    QApplication::processEvents();
    const QImage shown = grid.view()->viewport()->grab().toImage();
    const QRect marked = grid.view()->visualRect(model->index(1, 2));
    const QRect plain = grid.view()->visualRect(model->index(1, 3));
    const QColor orange(0xE8, 0x7D, 0x0D);
    // The pixel just inside the cell's top-left corner carries the mark.
    EXPECT_EQ(shown.pixelColor(marked.topLeft() + QPoint(1, 1)), orange);
    EXPECT_NE(shown.pixelColor(plain.topLeft() + QPoint(1, 1)), orange);
}

TEST_F(GridWidgetTest, MergedRangesShowAsOneCell)
{
    // Model (2,3) is D3, the top-left of D3:F4: two rows and three columns.
    EXPECT_EQ(grid.view()->rowSpan(2, 3), 2);
    EXPECT_EQ(grid.view()->columnSpan(2, 3), 3);
    EXPECT_EQ(grid.view()->columnSpan(1, 1), 1);
}

TEST_F(GridWidgetTest, ModelGrowsWhenCellsAreWrittenBeyondIt)
{
    QAbstractItemModel *model = grid.view()->model();
    const int rows = model->rowCount();
    grid.workbook().page(0).setCellText(30, rows + 10, QStringLiteral("7"));
    EXPECT_GT(model->rowCount(), rows + 10);
    EXPECT_GT(model->columnCount(), 30);
    EXPECT_EQ(model->data(model->index(rows + 10, 30)).toString(), QStringLiteral("7"));
    // Column 30 is 26 + 4, so its header is A then E: "AE".
    EXPECT_EQ(model->headerData(30, Qt::Horizontal).toString(), QStringLiteral("AE"));
}

TEST(GridColumnName, LettersOfColumns)
{
    EXPECT_EQ(GridColumnName(0), QStringLiteral("A"));
    EXPECT_EQ(GridColumnName(25), QStringLiteral("Z"));
    EXPECT_EQ(GridColumnName(26), QStringLiteral("AA"));
    // Letters count in base 26 with no zero digit: 255 + 1 = 256 = 9×26 + 22 gives I (9th) then V
    // (22nd).
    EXPECT_EQ(GridColumnName(255), QStringLiteral("IV"));
}

TEST_F(GridWidgetTest, ContextMenuIsTheOneSetAndNoneWhenRemoved)
{
    QMenu menu;
    int shown = 0;
    QObject::connect(&menu, &QMenu::aboutToShow, [&] {
        ++shown;
        // A zero-delay close lets a popup that runs its own event loop return to the test.
        QTimer::singleShot(0, &menu, &QMenu::close);
    });
    grid.resize(600, 400);
    grid.show();
    grid.setPopupMenu(&menu);
    emit grid.view()->customContextMenuRequested(QPoint(10, 10));
    grid.setPopupMenu(nullptr);
    // With the menu removed, the second request shows nothing, so the count stays at 1.
    emit grid.view()->customContextMenuRequested(QPoint(10, 10));
    EXPECT_EQ(shown, 1);
}
