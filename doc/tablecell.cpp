/*
 * A cell owns its items, so copying goes through cloneItems instead of sharing them; spans are
 * kept at 1 or more.
 */
#include "doc/tablecell.h"

#include "doc/textitem.h"

#include <algorithm>

namespace corvanta {

TableCell::TableCell() = default;

TableCell::TableCell(const TableCell &other)
    : mItems(cloneItems(other.mItems)), mRowSpan(other.mRowSpan), mColSpan(other.mColSpan),
      mBackColor(other.mBackColor), mBorders(other.mBorders)
{
}

TableCell &TableCell::operator=(const TableCell &other)
{
    if (this != &other) {
        mItems = cloneItems(other.mItems);
        mRowSpan = other.mRowSpan;
        mColSpan = other.mColSpan;
        mBackColor = other.mBackColor;
        mBorders = other.mBorders;
    }
    return *this;
}

DocItem *TableCell::item(int index) const
{
    return index >= 0 && index < itemCount() ? mItems[size_t(index)].get() : nullptr;
}

QString TableCell::firstText() const
{
    // Items whose asText() is null are passed over, so a text item after other kinds of items
    // still counts as the first.
    for (const auto &item : mItems)
        if (const TextItem *text = item->asText())
            return text->text();
    return QString();
}

void TableCell::setSpan(int rows, int cols)
{
    // Values below 1 become 1: setSpan(0, 3) gives a span of 1 row by 3 columns.
    mRowSpan = std::max(1, rows);
    mColSpan = std::max(1, cols);
}

}  // namespace corvanta
