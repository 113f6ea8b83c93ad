#pragma once
// Draws each cell as the view's style does and adds the grid lines on its right and
// bottom edge, so a selected row keeps the style's own text colours.
#include <QStyledItemDelegate>

class GridLineDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};
