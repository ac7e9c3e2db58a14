#pragma once
// A table cell: its own list of items, and how many rows and columns it spans.

#include "doc/docitem.h"

#include <QColor>

namespace corvanta {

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

private:
    ItemList mItems;
    int mRowSpan = 1;
    int mColSpan = 1;
    QColor mBackColor;
};

}  // namespace corvanta
