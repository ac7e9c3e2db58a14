/*
 * Paints cells with the standard styled delegate, then overlays an orange corner triangle where
 * NotComputedRole is true; the painter's state is restored afterwards.
 */
#include "sheet/gridcelldelegate.h"

#include "sheet/sheetmodel.h"

#include <QPainter>
#include <QPolygon>

namespace corvanta {

void GridCellDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QStyledItemDelegate::paint(painter, option, index);
    if (!index.data(SheetModel::NotComputedRole).toBool())
        return;
    // The triangle's legs are two fifths of the row height, at least 6 px: a 20 px row gives 8.
    const int size = std::max(6, option.rect.height() * 2 / 5);
    const QPoint corner = option.rect.topLeft();
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, false);
    painter->setPen(Qt::NoPen);
    painter->setBrush(QColor(0xE8, 0x7D, 0x0D));
    painter->drawPolygon(QPolygon({corner, corner + QPoint(size, 0), corner + QPoint(0, size)}));
    painter->restore();
}

}  // namespace corvanta
