#pragma once
// Table commands at the caret of a QTextEdit: insert a table, insert and delete rows and
// columns, delete the table, merge and split cells, and the table's borders. Each returns false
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
    // The borders of the caret's table: thin lines around every cell, or none.
    static bool setBorders(QTextEdit &edit, bool on);
};

}  // namespace corvanta
