#include "report/tableediting.h"

#include "doc/docrenderer.h"

#include <QTextCursor>
#include <QTextEdit>
#include <QTextTable>

namespace corvanta {

namespace {

constexpr double kBorderPt = 0.75;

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
    if (cursor.hasComplexSelection()) {
        cursor.selectedTableCells(&range->row, &range->rows, &range->col, &range->cols);
    } else {
        const QTextTableCell cell = table->cellAt(cursor);
        *range = {cell.row(), cell.column(), cell.rowSpan(), cell.columnSpan()};
    }
    return table;
}

QTextTableFormat borderedFormat(QTextTableFormat format, bool on)
{
    format.setBorder(on ? DocRenderer::ptToPx(kBorderPt) : 0);
    format.setBorderStyle(on ? QTextFrameFormat::BorderStyle_Solid : QTextFrameFormat::BorderStyle_None);
    format.setBorderBrush(Qt::black);
    format.setBorderCollapse(true);
    return format;
}

}  // namespace

bool TableEditing::insertTable(QTextEdit &edit, int rows, int cols)
{
    if (rows < 1 || cols < 1 || rows > 1000 || cols > 63)
        return false;
    QTextTableFormat format = borderedFormat(QTextTableFormat(), true);
    format.setCellPadding(DocRenderer::ptToPx(2));
    format.setCellSpacing(0);
    format.setWidth(QTextLength(QTextLength::PercentageLength, 100));
    QTextCursor cursor = edit.textCursor();
    cursor.insertTable(rows, cols, format);
    edit.setTextCursor(cursor);  // in the first cell
    return true;
}

bool TableEditing::insertColumn(QTextEdit &edit, bool right)
{
    CellRange range;
    QTextTable *table = currentTable(edit, &range);
    if (!table)
        return false;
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
    if (!table || !edit.textCursor().hasComplexSelection())
        return false;
    table->mergeCells(edit.textCursor());
    return true;
}

bool TableEditing::splitCell(QTextEdit &edit)
{
    CellRange range;
    QTextTable *table = currentTable(edit, &range);
    if (!table || edit.textCursor().hasComplexSelection())
        return false;
    if (range.rows == 1 && range.cols == 1)
        return false;
    table->splitCell(range.row, range.col, 1, 1);
    return true;
}

bool TableEditing::setBorders(QTextEdit &edit, bool on)
{
    QTextTable *table = currentTable(edit);
    if (!table)
        return false;
    table->setFormat(borderedFormat(table->format(), on));
    return true;
}

}  // namespace corvanta
