#pragma once
// Draws the grid's cells as Qt does, and marks a formula whose result this program does not
// compute (it shows the result the file stored) with a small orange triangle in the cell's
// top-left corner; the cell's tooltip says why.

#include <QStyledItemDelegate>

namespace corvanta {

class GridCellDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
};

}  // namespace corvanta
