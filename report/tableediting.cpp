/*
 * Runs table commands on the QTextTable at a QTextEdit's caret. Each command first finds the table
 * and the block of rows and columns that the selection or the caret's cell covers, then calls the
 * matching QTextTable operation. Borders are kept per cell through CellBorderFormat. Setting one
 * side also sets the facing side of each neighbouring cell. A merged cell is handled once, keyed
 * by its first text position. Border changes form a single undo step.
 */
#include "report/tableediting.h"

#include "doc/cellborderformat.h"
#include "doc/docrenderer.h"

#include <QTextCursor>
#include <QTextEdit>
#include <QTextTable>

#include <functional>
#include <set>

namespace corvanta {

namespace {

// Width in points of a border that is switched on, and of a new table's border.
constexpr double kBorderPt = CellBorders::DefaultPt;

// A block of cells: the top-left row and column, and how many rows and columns it spans.
struct CellRange {
    int row = 0;
    int col = 0;
    int rows = 1;
    int cols = 1;
};

// The caret's table and the cells the selection covers (the caret's cell without one).
QTextTable *currentTable(QTextEdit &edit, CellRange *range = nullptr)
{
    const QTextCursor cursor = edit.textCursor();
    QTextTable *table = cursor.currentTable();
    if (!table || !range)
        return table;
    // With a cell selection, Qt fills in the first row, the row count, the first column and the
    // column count. Otherwise the caret cell's own span is used, so a cell merged two wide gives
    // cols 2.
    if (cursor.hasComplexSelection()) {
        cursor.selectedTableCells(&range->row, &range->rows, &range->col, &range->cols);
    } else {
        const QTextTableCell cell = table->cellAt(cursor);
        *range = {cell.row(), cell.column(), cell.rowSpan(), cell.columnSpan()};
    }
    return table;
}

// A solid black collapsed border of kBorderPt, converted to layout pixels.
QTextTableFormat borderedFormat(QTextTableFormat format)
{
    format.setBorder(DocRenderer::ptToPx(kBorderPt));
    format.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
    format.setBorderBrush(Qt::black);
    format.setBorderCollapse(true);
    return format;
}

CellBorders bordersOf(const QTextTable &table, const QTextTableCell &cell)
{
    // The table border in points (pixels × 72 / LayoutDpi), or 0 when the table draws no border;
    // it is passed to CellBorderFormat along with the cell's format.
    const double tableBorder = table.format().borderStyle() == QTextFrameFormat::BorderStyle_None
        ? 0 : table.format().border() * 72.0 / DocRenderer::LayoutDpi;
    return CellBorderFormat(cell.format().toTableCellFormat(), tableBorder);
}

void setBorders(const QTextTable &table, QTextTableCell cell, const CellBorders &borders)
{
    // Skips the write when nothing changes, so cells that already match keep their format as it
    // is.
    if (bordersOf(table, cell) == borders)
        return;
    QTextTableCellFormat format = cell.format().toTableCellFormat();
    SetCellBorderFormat(format, borders);
    cell.setFormat(format);
}

// Sets the sides of one cell and the facing sides of the cells beside them.
void setSides(const QTextTable &table, const QTextTableCell &cell, int sides, double width)
{
    // Starts from the cell's present sides, so sides not named in sides keep their width.
    CellBorders own = bordersOf(table, cell);
    const int top = cell.row(), left = cell.column();
    // The cell's last row and column: a cell at row 1 that spans 3 rows has bottom 3.
    const int bottom = top + cell.rowSpan() - 1, right = left + cell.columnSpan() - 1;
    // With vertical set, walks the columns the cell spans along row at; otherwise walks the rows
    // it spans along column at. Slots outside the table are invalid and skipped. A neighbour that
    // covers several slots is updated once.
    auto neighbours = [&](bool vertical, int at, const std::function<void(CellBorders &)> &set) {
        std::set<int> seen;
        const int from = vertical ? left : top, to = vertical ? right : bottom;
        for (int i = from; i <= to; ++i) {
            const QTextTableCell next = vertical ? table.cellAt(at, i) : table.cellAt(i, at);
            if (!next.isValid() || !seen.insert(next.firstPosition()).second)
                continue;
            CellBorders theirs = bordersOf(table, next);
            set(theirs);
            setBorders(table, next, theirs);
        }
    };
    if (sides & TableEditing::Left) {
        own.left = width;
        // The cells in column left - 1 get their right side set to the same width; the other three
        // sides mirror this.
        neighbours(false, left - 1, [width](CellBorders &b) { b.right = width; });
    }
    if (sides & TableEditing::Right) {
        own.right = width;
        neighbours(false, right + 1, [width](CellBorders &b) { b.left = width; });
    }
    if (sides & TableEditing::Top) {
        own.top = width;
        neighbours(true, top - 1, [width](CellBorders &b) { b.bottom = width; });
    }
    if (sides & TableEditing::Bottom) {
        own.bottom = width;
        neighbours(true, bottom + 1, [width](CellBorders &b) { b.top = width; });
    }
    setBorders(table, cell, own);
}

}  // namespace

bool TableEditing::insertTable(QTextEdit &edit, int rows, int cols)
{
    // Sizes outside 1..1000 rows or 1..63 columns are refused without touching the document.
    if (rows < 1 || cols < 1 || rows > 1000 || cols > 63)
        return false;
    QTextTableFormat format = borderedFormat(QTextTableFormat());
    // 2 pt padding, no spacing between cells, and 100% of the text width.
    format.setCellPadding(DocRenderer::ptToPx(2));
    format.setCellSpacing(0);
    format.setWidth(QTextLength(QTextLength::PercentageLength, 100));
    QTextCursor cursor = edit.textCursor();
    cursor.insertTable(rows, cols, format);
    // insertTable leaves the cursor in the first cell; setting it back on the edit moves the caret
    // there.
    edit.setTextCursor(cursor);  // in the first cell
    return true;
}

bool TableEditing::insertColumn(QTextEdit &edit, bool right)
{
    CellRange range;
    QTextTable *table = currentTable(edit, &range);
    if (!table)
        return false;
    // With columns 1–2 selected, inserting right puts the new column at index 3 and inserting left
    // puts it at index 1; rows work the same way.
    table->insertColumns(right ? range.col + range.cols : range.col, 1);
    return true;
}

bool TableEditing::insertRow(QTextEdit &edit, bool below)
{
    CellRange range;
    QTextTable *table = currentTable(edit, &range);
    if (!table)
        return false;
    table->insertRows(below ? range.row + range.rows : range.row, 1);
    return true;
}

bool TableEditing::deleteRows(QTextEdit &edit)
{
    CellRange range;
    QTextTable *table = currentTable(edit, &range);
    if (!table)
        return false;
    table->removeRows(range.row, range.rows);  // removing every row removes the table
    return true;
}

bool TableEditing::deleteColumns(QTextEdit &edit)
{
    CellRange range;
    QTextTable *table = currentTable(edit, &range);
    if (!table)
        return false;
    // A selection that covers every column deletes the whole table by removing every row, as
    // deleteTable does.
    if (range.col == 0 && range.cols >= table->columns())
        table->removeRows(0, table->rows());
    else
        table->removeColumns(range.col, range.cols);
    return true;
}

bool TableEditing::deleteTable(QTextEdit &edit)
{
    QTextTable *table = currentTable(edit);
    if (!table)
        return false;
    table->removeRows(0, table->rows());
    return true;
}

bool TableEditing::mergeCells(QTextEdit &edit)
{
    QTextTable *table = currentTable(edit);
    // Merging needs a selection of several cells; a bare caret returns false.
    if (!table || !edit.textCursor().hasComplexSelection())
        return false;
    table->mergeCells(edit.textCursor());
    return true;
}

bool TableEditing::splitCell(QTextEdit &edit)
{
    CellRange range;
    QTextTable *table = currentTable(edit, &range);
    // Only a bare caret in a cell spanning more than one slot is split; a selection or a single
    // cell returns false.
    if (!table || edit.textCursor().hasComplexSelection())
        return false;
    if (range.rows == 1 && range.cols == 1)
        return false;
    // Splitting to 1×1 at the cell's top-left breaks it into single cells.
    table->splitCell(range.row, range.col, 1, 1);
    return true;
}

bool TableEditing::setCellBorders(QTextEdit &edit, int sides, bool on)
{
    CellRange range;
    QTextTable *table = currentTable(edit, &range);
    if (!table)
        return false;
    const double width = on ? kBorderPt : 0;
    QTextCursor block = edit.textCursor();
    // Groups every cell format change into one undo step.
    block.beginEditBlock();
    std::set<int> done;  // a merged cell is met once per slot it covers
    // Visits each slot of the range; a cell merged over 2×2 slots is met four times but set once.
    for (int r = range.row; r < range.row + range.rows; ++r)
        for (int c = range.col; c < range.col + range.cols; ++c) {
            const QTextTableCell cell = table->cellAt(r, c);
            if (cell.isValid() && done.insert(cell.firstPosition()).second)
                setSides(*table, cell, sides, width);
        }
    block.endEditBlock();
    return true;
}

bool TableEditing::hasCellBorder(const QTextEdit &edit, Side side)
{
    const QTextCursor cursor = edit.textCursor();
    const QTextTable *table = cursor.currentTable();
    if (!table)
        return false;
    const CellBorders b = bordersOf(*table, table->cellAt(cursor));
    // Any side other than Left, Top or Right reads the bottom width.
    const double width = side == Left ? b.left : side == Top ? b.top : side == Right ? b.right : b.bottom;
    return width > 0;
}

}  // namespace corvanta
