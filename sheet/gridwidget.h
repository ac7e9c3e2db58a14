#pragma once
// The workbook control: a grid over a Workbook that it owns, with sheet tabs, a selection, a
// context menu that may be replaced or removed at any time, and the change, active-cell-changing
// and active-sheet-changing events. Each event fires only when something really changes.

#include "sheet/workbook.h"

#include <QPoint>
#include <QRect>
#include <QWidget>

#include <vector>

class QMenu;
class QTabBar;
class QTableView;

namespace corvanta {

class SheetModel;

class GridWidget : public QWidget
{
    Q_OBJECT

public:
    explicit GridWidget(QWidget *parent = nullptr);
    ~GridWidget() override;

    Workbook &workbook() { return *mBook; }
    const Workbook &workbook() const { return *mBook; }

    // Replaces the whole workbook with the file's; false with errorString() ("非法的文件名 %s",
    // "非法的流格式") and the grid unchanged on failure. Raises no change or sheet events.
    bool load(const QString &path);
    // Writes the whole workbook (temporary file renamed over path); false with errorString().
    bool save(const QString &path);
    QString errorString() const { return mBook->errorString(); }
    // Whether a cell changed since the last load or save.
    bool isModified() const { return mModified; }

    // The shown sheet. setActiveSheet raises activeSheetChanging before the switch; an index
    // outside the workbook, or the shown sheet itself, does nothing.
    int activeSheet() const { return mBook->activeSheet(); }
    void setActiveSheet(int index);

    // The active cell of the shown sheet as (column, row). setActiveCell raises
    // activeCellChanging before the move, and nothing when the cell stays where it is.
    QPoint activeCell() const;
    void setActiveCell(int col, int row);
    // The active cell a sheet shows: the current one for the shown sheet, the remembered one
    // for the others; (0, 0) outside the workbook.
    QPoint activeCellOf(int sheet) const;
    // The top-left cell of the shown sheet's selection (the active cell when none is selected).
    QPoint selectionTopLeft() const;
    // Selects cells (x column, y row) on the shown sheet; the active cell moves to its top left.
    void setSelection(const QRect &cells);

    // The context menu offered on the cells; nullptr removes it. Not owned.
    QMenu *popupMenu() const { return mPopup; }
    void setPopupMenu(QMenu *menu) { mPopup = menu; }

    // Hides columns first..last of a sheet (they stay in the workbook). Throws WorkbookError
    // ("非法页码") when the workbook has no such sheet.
    void hideColumns(int sheet, int first, int last);
    // Redraws from the workbook after direct changes to its sheets, styles or hidden columns.
    void refresh();

    // The view, for tests and keyboard focus.
    QTableView *view() const { return mView; }
    QTabBar *tabs() const { return mTabs; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

signals:
    // After a write, by the user or the program, that changed cell (col, row) of sheet.
    void cellChanged(int sheet, int col, int row);
    // Before the active cell of the shown sheet moves to (col, row).
    void activeCellChanging(int col, int row);
    // Before the grid shows sheet index.
    void activeSheetChanging(int index);

private:
    void rebuildTabs();
    void showSheet(int index);
    void applyHiddenColumns();
    void applySpans();
    void fitColumns();
    void tabClicked(int index);
    void currentChanging(int col, int row);
    void bookCellChanged(int sheet, int col, int row);
    void showPopup(const QPoint &pos);
    void clearSelectedCells();

    Workbook *mBook;
    SheetModel *mModel;
    QTableView *mView;
    QTabBar *mTabs;
    QMenu *mPopup = nullptr;
    std::vector<QPoint> mActiveCells;  // the active cell of each sheet
    bool mModified = false;
    bool mQuiet = false;  // while the grid moves its own cursor (sheet switch, load)
};

}  // namespace corvanta
