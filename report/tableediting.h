#pragma once
// Table commands at the caret of a QTextEdit: insert a table, insert and delete rows and
// columns, delete the table, merge and split cells, and the borders of cells. Each returns false
// (and changes nothing) when the caret is not where the command applies.

class QTextEdit;

namespace corvanta {

class TableEditing {
public:
    // A table of rows × cols with thin borders, filling the text width.
    static bool insertTable(QTextEdit &edit, int rows, int cols);
    static bool insertColumn(QTextEdit &edit, bool right);
    static bool insertRow(QTextEdit &edit, bool below);
    // The rows or columns that the selected cells (or the caret's cell) touch.
    static bool deleteRows(QTextEdit &edit);
    static bool deleteColumns(QTextEdit &edit);
    static bool deleteTable(QTextEdit &edit);
    static bool mergeCells(QTextEdit &edit);
    // Splits a merged cell back into single cells.
    static bool splitCell(QTextEdit &edit);
    enum Side { Left = 1, Top = 2, Right = 4, Bottom = 8, AllSides = Left | Top | Right | Bottom };
    // Draws thin lines (on) or none on the given sides of the selected cells (the caret's cell
    // without a selection). Where such a side meets another cell, that cell's side facing it
    // follows, so the edge shows as set. One undo step.
    static bool setCellBorders(QTextEdit &edit, int sides, bool on);
    // Whether the caret's cell has a line on that side; false outside a table.
    static bool hasCellBorder(const QTextEdit &edit, Side side);
};

}  // namespace corvanta
