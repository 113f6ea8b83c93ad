#pragma once
// Draws the tree view's nodes: the picture for the node's state from the control's
// image list, bold, dimmed (cut) and drop-highlighted nodes, hot tracking, and the
// insertion mark before or after a node, all as the paint context says.
#include "controls/spare/TreePaintContext.h"

#include <QStyledItemDelegate>

class TreeItemDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    TreeItemDelegate(const TreePaintContext& context, QObject* parent);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
    // Where a part of a node's row (check box, picture, text) is drawn in the given cell.
    QRect partRect(QStyle::SubElement part, QStyleOptionViewItem option, const QModelIndex& index) const;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;

private:
    const TreePaintContext& m_context;
};
