/*
 * Stores a table as a grid of owned cell pointers, where a null slot marks a cell that is covered
 * by a span or not yet placed. Builders either fill every slot at once, or start from NoCells and
 * place cells with setCell. mergeCells then turns a block of single cells into one spanned cell by
 * removing the covered ones. Bounds checks use each row's own size, while columnCount is taken
 * from row 0.
 */
#include "doc/tableitem.h"

#include "doc/textitem.h"

#include <algorithm>

namespace corvanta {

TableItem::TableItem(int rows, int cols, int textStyleNo, int paraStyleNo)
{
    setParaStyleNo(paraStyleNo);
    // Negative sizes give an empty table instead of failing.
    rows = std::max(0, rows);
    cols = std::max(0, cols);
    mRows.resize(size_t(rows));
    for (auto &row : mRows) {
        for (int c = 0; c < cols; ++c) {
            auto cell = std::make_unique<TableCell>();
            // Each cell starts with one empty text item in the given text and paragraph styles.
            cell->items().push_back(std::make_unique<TextItem>(QString(), textStyleNo, paraStyleNo));
            row.push_back(std::move(cell));
        }
    }
}

TableItem::TableItem(int rows, int cols, NoCells)
{
    mRows.resize(size_t(std::max(0, rows)));
    for (auto &row : mRows)
        row.resize(size_t(std::max(0, cols)));
}

TableItem::TableItem(const TableItem &other)
    : DocItem(other), mBorderWidthPt(other.mBorderWidthPt), mCellPaddingPt(other.mCellPaddingPt),
      mWidthPercent(other.mWidthPercent)
{
    // Null slots are copied as null so that spans stay intact; each present cell is deep-copied.
    mRows.resize(other.mRows.size());
    for (size_t r = 0; r < other.mRows.size(); ++r)
        for (const auto &cell : other.mRows[r])
            mRows[r].push_back(cell ? std::make_unique<TableCell>(*cell) : nullptr);
}

void TableItem::setBorderWidthPt(double width)
{
    mBorderWidthPt = width;
    // Only the cells present now change; a cell placed later keeps whatever borders it brings.
    for (auto &row : mRows)
        for (auto &cell : row)
            if (cell)
                cell->setBorders(CellBorders::all(width));
}

std::unique_ptr<DocItem> TableItem::clone() const { return std::make_unique<TableItem>(*this); }

TableCell *TableItem::cell(int row, int col) const
{
    if (row < 0 || row >= rowCount() || col < 0 || col >= int(mRows[size_t(row)].size()))
        return nullptr;
    return mRows[size_t(row)][size_t(col)].get();
}

bool TableItem::mergeCells(int row, int col, int rows, int cols)
{
    TableCell *anchor = cell(row, col);
    // All checks run before anything is removed, so a false result leaves the table unchanged.
    if (!anchor || rows < 1 || cols < 1 || row + rows > rowCount() || col + cols > columnCount())
        return false;
    // Every slot of the new span must be a single, unspanned cell (the anchor may be spanned).
    for (int r = row; r < row + rows; ++r)
        for (int c = col; c < col + cols; ++c) {
            const TableCell *slot = cell(r, c);
            if ((r != row || c != col) && (!slot || slot->rowSpan() > 1 || slot->colSpan() > 1))
                return false;
        }
    if (anchor->rowSpan() > rows || anchor->colSpan() > cols)
        return false;
    // Example: in a 3×3 table, mergeCells(0, 0, 2, 2) removes (0,1), (1,0) and (1,1) and gives the
    // anchor a 2×2 span.
    for (int r = row; r < row + rows; ++r)
        for (int c = col; c < col + cols; ++c)
            if (r != row || c != col)
                removeCell(r, c);
    anchor->setSpan(rows, cols);
    return true;
}

bool TableItem::setCell(int row, int col, std::unique_ptr<TableCell> newCell)
{
    // An occupied slot is refused, so a cell that was already placed is never overwritten.
    if (row < 0 || row >= rowCount() || col < 0 || col >= int(mRows[size_t(row)].size()) || cell(row, col))
        return false;
    mRows[size_t(row)][size_t(col)] = std::move(newCell);
    return true;
}

void TableItem::removeCell(int row, int col)
{
    if (row >= 0 && row < rowCount() && col >= 0 && col < int(mRows[size_t(row)].size()))
        mRows[size_t(row)][size_t(col)].reset();
}

}  // namespace corvanta
