/*
 * A spreadsheet grid: a QTableView over a SheetModel showing one sheet of a Workbook, with sheet
 * tabs below. Loading, refreshing and tab clicks all lead to showSheet. It points the model at the
 * book's active sheet, reapplies hidden columns, merged spans and column widths, and restores that
 * sheet's remembered cell. mActiveCells keeps one remembered cell per sheet, saved when the grid
 * leaves the sheet. Workbook cell changes mark the grid modified, update the model for the shown
 * sheet and are passed on. A custom selection model reports each move of the current cell before
 * it happens, and mQuiet hides these reports while showSheet positions the cell.
 */
#include "sheet/gridwidget.h"

#include "sheet/gridcelldelegate.h"
#include "sheet/sheetmodel.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QMenu>
#include <QProgressDialog>
#include <QSignalBlocker>
#include <QTabBar>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>

namespace corvanta {

namespace {

// Only the first 32 used columns are measured, keeping the cost of showing a wide sheet bounded.
constexpr int kFittedColumns = 32;   // columns fitted to their texts when a sheet is shown
constexpr int kWidestColumn = 260;   // pixels

// Tells the grid where the current cell is about to go, before it goes there, and only when
// it really moves.
class GridSelectionModel : public QItemSelectionModel
{
public:
    using Changing = std::function<void(int col, int row)>;

    GridSelectionModel(QAbstractItemModel *model, Changing changing, QObject *parent)
        : QItemSelectionModel(model, parent)
        , mChanging(std::move(changing))
    {
    }

    void setCurrentIndex(const QModelIndex &index, QItemSelectionModel::SelectionFlags command) override
    {
        // Reported only for a valid index that differs from the current one, before the base class
        // moves it.
        if (index.isValid() && index != currentIndex())
            mChanging(index.column(), index.row());
        QItemSelectionModel::setCurrentIndex(index, command);
    }

private:
    Changing mChanging;
};

}  // namespace

GridWidget::GridWidget(QWidget *parent)
    : QWidget(parent)
    , mBook(new Workbook(this))
    , mModel(new SheetModel(this))
    , mView(new QTableView(this))
    , mTabs(new QTabBar(this))
{
    mView->setModel(mModel);
    mView->setItemDelegate(new GridCellDelegate(mView));
    // QTableView does not delete a replaced selection model, so the old one is deleted here once
    // the new one, owned by mView, is in place.
    QItemSelectionModel *old = mView->selectionModel();
    mView->setSelectionModel(new GridSelectionModel(
        mModel, [this](int col, int row) { currentChanging(col, row); }, mView));
    delete old;
    // Rows are the font's height plus 6 px.
    mView->verticalHeader()->setDefaultSectionSize(mView->fontMetrics().height() + 6);
    mView->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(mView, &QWidget::customContextMenuRequested, this, &GridWidget::showPopup);
    // The filter sees the view's key presses, for the Delete key.
    mView->installEventFilter(this);

    mTabs->setShape(QTabBar::RoundedSouth);
    mTabs->setExpanding(false);
    connect(mTabs, &QTabBar::currentChanged, this, &GridWidget::tabClicked);

    connect(mBook, &Workbook::cellChanged, this, &GridWidget::bookCellChanged);
    connect(mBook, &Workbook::formulasRecalculated, mModel, &SheetModel::refresh);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(mView, 1);
    layout->addWidget(mTabs);
}

GridWidget::~GridWidget() = default;

bool GridWidget::load(const QString &path)
{
    // A long load shows its progress; the dialog is window-modal, so while it runs the window
    // repaints and answers, but takes no other command.
    QProgressDialog progress(QStringLiteral("正在读取工作簿……"), QString(), 0, 100, window());
    progress.setWindowTitle(QStringLiteral("系统提示"));
    progress.setWindowModality(Qt::WindowModal);
    // The dialog shows only when loading lasts over 400 ms. With no cancel button and no
    // auto-close, it stays up until reset below.
    progress.setMinimumDuration(400);
    progress.setCancelButton(nullptr);
    progress.setAutoClose(false);
    progress.setValue(0);
    const bool loaded = mBook->load(path, [&progress](int percent) { progress.setValue(percent); });
    // Hidden whether or not the load succeeded.
    progress.reset();
    if (!loaded)
        return false;
    mModified = false;
    // Each sheet of the new workbook starts with A1 as its remembered cell.
    mActiveCells.assign(size_t(mBook->sheetCount()), QPoint(0, 0));
    rebuildTabs();
    showSheet(mBook->activeSheet());
    return true;
}

bool GridWidget::save(const QString &path)
{
    if (!mBook->save(path))
        return false;
    mModified = false;
    return true;
}

void GridWidget::setActiveSheet(int index)
{
    if (index < 0 || index >= mBook->sheetCount() || index == activeSheet())
        return;
    // Handlers run before the switch and may change the workbook, so the index is checked again
    // afterwards.
    emit activeSheetChanging(index);
    if (index >= mBook->sheetCount())  // a handler may have replaced the workbook
        return;
    // The cell of the sheet being left is kept so that returning to the sheet restores it.
    const size_t shown = size_t(activeSheet());
    if (shown < mActiveCells.size())
        mActiveCells[shown] = activeCell();
    showSheet(index);
}

QPoint GridWidget::activeCell() const
{
    const QModelIndex current = mView->currentIndex();
    return current.isValid() ? QPoint(current.column(), current.row()) : QPoint(0, 0);
}

QPoint GridWidget::activeCellOf(int sheet) const
{
    if (sheet == activeSheet())
        return activeCell();
    return sheet >= 0 && size_t(sheet) < mActiveCells.size() ? mActiveCells[size_t(sheet)] : QPoint(0, 0);
}

void GridWidget::setActiveCell(int col, int row)
{
    if (!mModel->sheet() || !Sheet::inRange(col, row))
        return;
    // The model must hold the row and column before index() can give a valid index there.
    mModel->cellChanged(col, row);  // grows the model to hold the cell
    mView->setCurrentIndex(mModel->index(row, col));
}

QPoint GridWidget::selectionTopLeft() const
{
    const QItemSelection selection = mView->selectionModel()->selection();
    if (selection.isEmpty())
        return activeCell();
    // Starts at the largest bounds and takes the minimum over all ranges: B3:C4 with A5:A6 gives
    // (0, 2).
    QPoint topLeft(kMaxColumns, kMaxRows);
    for (const QItemSelectionRange &range : selection) {
        topLeft.setX(std::min(topLeft.x(), range.left()));
        topLeft.setY(std::min(topLeft.y(), range.top()));
    }
    return topLeft;
}

void GridWidget::setSelection(const QRect &cells)
{
    if (!mModel->sheet() || !Sheet::inRange(cells.left(), cells.top())
        || !Sheet::inRange(cells.right(), cells.bottom()))
        return;
    setActiveCell(cells.left(), cells.top());
    // Grows the model to the bottom-right corner, so both corner indexes below are valid.
    mModel->cellChanged(cells.right(), cells.bottom());
    const QItemSelection range(mModel->index(cells.top(), cells.left()),
                               mModel->index(cells.bottom(), cells.right()));
    mView->selectionModel()->select(range, QItemSelectionModel::ClearAndSelect);
}

void GridWidget::hideColumns(int sheet, int first, int last)
{
    mBook->page(sheet).hideColumns(first, last);
    if (sheet == activeSheet())
        applyHiddenColumns();
}

void GridWidget::refresh()
{
    // A different tab count means sheets were added or removed, so remembered cells and tabs are
    // rebuilt from scratch.
    if (mTabs->count() != mBook->sheetCount()) {
        mActiveCells.assign(size_t(mBook->sheetCount()), QPoint(0, 0));
        rebuildTabs();
        showSheet(mBook->activeSheet());
        return;
    }
    mModel->refresh();
    applyHiddenColumns();
}

void GridWidget::rebuildTabs()
{
    // Blocked so that removing and adding tabs does not reach tabClicked and switch sheets.
    const QSignalBlocker blocker(mTabs);
    while (mTabs->count() > 0)
        mTabs->removeTab(mTabs->count() - 1);
    for (int i = 0; i < mBook->sheetCount(); ++i)
        mTabs->addTab(mBook->sheet(i)->name());
}

// Shows a sheet with its own active cell, without raising the grid's events.
void GridWidget::showSheet(int index)
{
    // Suppresses activeCellChanging while the current cell is set below.
    mQuiet = true;
    mBook->setActiveSheet(index);
    mModel->setSheet(mBook->sheet(mBook->activeSheet()));
    applyHiddenColumns();
    applySpans();
    fitColumns();
    {
        const QSignalBlocker blocker(mTabs);
        // -1 leaves no tab selected when the book has no sheets.
        mTabs->setCurrentIndex(mBook->sheetCount() > 0 ? mBook->activeSheet() : -1);
    }
    const size_t shown = size_t(mBook->activeSheet());
    const QPoint cell = shown < mActiveCells.size() ? mActiveCells[shown] : QPoint(0, 0);
    if (mModel->sheet()) {
        mModel->cellChanged(cell.x(), cell.y());
        mView->setCurrentIndex(mModel->index(cell.y(), cell.x()));
    }
    mQuiet = false;
}

void GridWidget::applyHiddenColumns()
{
    const Sheet *sheet = mModel->sheet();
    // Every column of the model is set, so columns hidden on the previous sheet reappear.
    for (int c = 0; c < mModel->columnCount(); ++c)
        mView->setColumnHidden(c, sheet && sheet->isColumnHidden(c));
}

// Merged ranges show as one cell.
void GridWidget::applySpans()
{
    mView->clearSpans();
    const Sheet *sheet = mModel->sheet();
    if (!sheet)
        return;
    for (const QRect &range : sheet->mergedRanges()) {
        // Single-cell merges are skipped, as are ranges whose far corner lies outside the sheet's
        // limits.
        if (range.width() * range.height() > 1 && Sheet::inRange(range.right(), range.bottom())) {
            mModel->cellChanged(range.right(), range.bottom());  // grows the model to hold it
            mView->setSpan(range.top(), range.left(), range.height(), range.width());
        }
    }
}

// Used columns as wide as their texts (within bounds), so that item names can be read.
void GridWidget::fitColumns()
{
    const Sheet *sheet = mModel->sheet();
    const int used = sheet ? std::min(sheet->usedColumnCount(), kFittedColumns) : 0;
    const int standard = mView->horizontalHeader()->defaultSectionSize();
    for (int c = 0; c < mModel->columnCount(); ++c) {
        if (c < used)
            mView->resizeColumnToContents(c);
        const int wanted = c < used ? mView->columnWidth(c) : standard;
        // Narrow columns widen to the standard width and wide ones stop at 260 px: a text needing
        // 400 px gets 260. Columns past the fitted ones get the standard width.
        mView->setColumnWidth(c, std::clamp(wanted, standard, kWidestColumn));
    }
}

void GridWidget::tabClicked(int index)
{
    setActiveSheet(index);
    // The tab bar shows the sheet that is really shown, also when the switch did not happen.
    const QSignalBlocker blocker(mTabs);
    // setActiveSheet may not switch (a handler can replace the workbook), so the tab is set back
    // to the sheet shown.
    mTabs->setCurrentIndex(activeSheet());
}

void GridWidget::currentChanging(int col, int row)
{
    if (!mQuiet)
        emit activeCellChanging(col, row);
}

void GridWidget::bookCellChanged(int sheet, int col, int row)
{
    // Changes on any sheet mark the grid modified, not only those on the shown sheet.
    mModified = true;
    if (sheet == activeSheet())
        mModel->cellChanged(col, row);
    emit cellChanged(sheet, col, row);
}

// The Delete key empties the selected cells, as in a spreadsheet.
bool GridWidget::eventFilter(QObject *watched, QEvent *event)
{
    // While a cell is edited its editor, not the view, receives the keys.
    if (watched == mView && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Delete) {
        clearSelectedCells();
        // Returning true keeps the view from also handling Delete.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void GridWidget::clearSelectedCells()
{
    Sheet *sheet = mModel->sheet();
    if (!sheet)
        return;
    for (const QModelIndex &index : mView->selectionModel()->selectedIndexes())
        sheet->setCellText(index.column(), index.row(), QString());
}

void GridWidget::showPopup(const QPoint &pos)
{
    // Without a popup menu, nothing is shown. For a scroll area the requested position is in
    // viewport coordinates, hence the viewport's mapping.
    if (mPopup)
        mPopup->exec(mView->viewport()->mapToGlobal(pos));
}

}  // namespace corvanta
