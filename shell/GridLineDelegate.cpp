// Grid lines of the details-view lists.
#include "shell/GridLineDelegate.h"

#include <QPainter>

void GridLineDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    // The style paints first, so the lines are drawn over the selection highlight.
    QStyledItemDelegate::paint(painter, option, index);
    // Saving and restoring keeps the pen change from reaching later painting.
    painter->save();
    painter->setPen(QColor(0xd4, 0xd4, 0xd4));
    const QRect cell = option.rect;
    // Only the right and bottom edges are drawn. Neighbouring cells supply the left and top edges,
    // so each boundary gets a single line.
    painter->drawLine(cell.topRight(), cell.bottomRight());
    painter->drawLine(cell.bottomLeft(), cell.bottomRight());
    painter->restore();
}
