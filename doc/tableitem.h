#pragma once
// A table: rows of cells. A cell covered by another cell's span is absent (nullptr); every row
// has columnCount() slots. A new table has one empty text item in each cell.

#include "doc/docitem.h"
#include "doc/tablecell.h"

namespace corvanta {

class TableItem : public DocItem {
public:
    TableItem(int rows, int cols, int textStyleNo = 0, int paraStyleNo = 0);
    // A table of rows × cols empty slots, for readers that place the cells themselves.
    struct NoCells {};
    TableItem(int rows, int cols, NoCells);
    TableItem(const TableItem &other);

    ItemKind kind() const override { return ItemKind::Table; }
    std::unique_ptr<DocItem> clone() const override;

    int rowCount() const { return int(mRows.size()); }
    // The number of cells in row 0; 0 when there are no rows.
    int columnCount() const { return mRows.empty() ? 0 : int(mRows[0].size()); }
    // The cell at (row, column); nullptr when covered by a span or outside the table.
    TableCell *cell(int row, int col) const;
    // Lets the cell at (row, col) span rows × cols; the covered cells are removed.
    // False (and no change) when the span leaves the table or overlaps another span.
    bool mergeCells(int row, int col, int rows, int cols);
    // Places a cell at an empty slot (a reader rebuilding a table); false when taken or outside.
    bool setCell(int row, int col, std::unique_ptr<TableCell> cell);
    void removeCell(int row, int col);

    // The table's border width: every side of the cells placed so far takes it, and so does a
    // cell that a reader finds without borders of its own. Cells may change their sides since.
    double borderWidthPt() const { return mBorderWidthPt; }
    void setBorderWidthPt(double width);
    double cellPaddingPt() const { return mCellPaddingPt; }
    void setCellPaddingPt(double padding) { mCellPaddingPt = padding; }
    // Width as a percentage of the body width; 0: as wide as the content needs.
    int widthPercent() const { return mWidthPercent; }
    void setWidthPercent(int percent) { mWidthPercent = percent; }

private:
    std::vector<std::vector<std::unique_ptr<TableCell>>> mRows;
    double mBorderWidthPt = CellBorders::DefaultPt;
    double mCellPaddingPt = 2;
    int mWidthPercent = 0;
};

}  // namespace corvanta
