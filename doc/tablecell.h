#pragma once
// A table cell: its own list of items, how many rows and columns it spans, its background and
// the border line on each of its sides.

#include "doc/docitem.h"

#include <QColor>

namespace corvanta {

// The widths of a cell's four border lines in points; 0: no line on that side. Where two cells
// meet, the wider of their two lines shows.
struct CellBorders {
    static constexpr double DefaultPt = 0.75;
    double left = DefaultPt;
    double top = DefaultPt;
    double right = DefaultPt;
    double bottom = DefaultPt;

    static CellBorders all(double width) { return {width, width, width, width}; }
    bool operator==(const CellBorders &other) const = default;
};

class TableCell {
public:
    TableCell();
    TableCell(const TableCell &other);
    TableCell &operator=(const TableCell &other);

    int itemCount() const { return int(mItems.size()); }
    DocItem *item(int index) const;  // nullptr outside 0..itemCount()-1
    ItemList &items() { return mItems; }
    const ItemList &items() const { return mItems; }
    // The text of the first text item, empty when there is none.
    QString firstText() const;

    int rowSpan() const { return mRowSpan; }
    int colSpan() const { return mColSpan; }
    void setSpan(int rows, int cols);
    QColor backColor() const { return mBackColor; }  // invalid: none
    void setBackColor(const QColor &color) { mBackColor = color; }
    const CellBorders &borders() const { return mBorders; }
    void setBorders(const CellBorders &borders) { mBorders = borders; }

private:
    ItemList mItems;
    int mRowSpan = 1;
    int mColSpan = 1;
    QColor mBackColor;
    CellBorders mBorders;
};

}  // namespace corvanta
