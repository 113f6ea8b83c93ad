#pragma once
// The tree window inside the tree view control: a tree widget that hands its input,
// label edits, expansions and drags to its host, and draws its own connecting lines and
// expand buttons in the classic way. The user opens and closes nodes through this window
// alone, so that the host hears of an opening while the node is still closed.
#include "controls/spare/TreePaintContext.h"

#include <QTreeWidget>

class TreeItemDelegate;
class TreeWindowHost;

class TreeWindow : public QTreeWidget {
    Q_OBJECT

public:
    TreeWindow(TreeWindowHost& host, QWidget* parent);

    // What the node painter is handed; the host sets all but the row height.
    TreePaintContext& paintContext() { return m_paint; }

    QColor lineColor;
    bool drawButtons = false;
    bool drawLines = false;
    bool drawRootLines = false;

    // Rows are this many pixels high; 0 for the font's own height.
    void setRowHeight(int pixels);
    int rowHeight() const { return m_rowHeight; }
    int oneRowHeight() const;
    bool isEditing() const { return state() == EditingState; }
    // Ends an open label edit, taking its text unless cancelled.
    void endEdit(bool cancel);
    // Where a part of the item's row (check box, picture, text) is drawn.
    QRect partRect(QStyle::SubElement part, const QTreeWidgetItem* item) const;
    // The cell left of the item that holds its expand button; empty when it has none.
    QRect buttonCell(const QTreeWidgetItem* item) const;

protected:
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;
    void commitData(QWidget* editor) override;
    void drawBranches(QPainter* painter, const QRect& rect, const QModelIndex& index) const override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void startDrag(Qt::DropActions supportedActions) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    bool hasButton(const QTreeWidgetItem* item) const;
    // Opens or closes the node as the user asked; an opening is announced first.
    void userExpand(QTreeWidgetItem* item, bool expand);
    void userExpandAll(QTreeWidgetItem* item);
    // True when the key opened, closed or moved along the tree.
    bool expansionKey(QKeyEvent* event);
    void refreshRowHeight();

    TreeWindowHost& m_host;
    TreePaintContext m_paint;
    TreeItemDelegate* m_delegate;
    int m_rowHeight = 0;
    // The edit whose text was committed, so that its closing is not taken for a cancel.
    QWidget* m_committedEditor = nullptr;
};
