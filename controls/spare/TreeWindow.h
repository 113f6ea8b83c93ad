#pragma once
// The tree window inside the tree view control: a tree widget that hands its input,
// label edits and drags to the control, and draws its own connecting lines and expand
// buttons in the classic way.
#include <QTreeWidget>

class ucTreeView;

class TreeWindow : public QTreeWidget {
    Q_OBJECT

public:
    // Item data roles beside the text.
    enum Role {
        NumberRole = Qt::UserRole,
        HandleRole,
        ImageRole,
        SelectedImageRole,
        GhostedRole,
        HilitedRole,
        ExpandedOnceRole,
    };

    explicit TreeWindow(ucTreeView* owner);

    QColor lineColor;
    bool drawButtons = false;
    bool drawLines = false;
    bool drawRootLines = false;

    QTreeWidgetItem* itemOf(const QModelIndex& index) const { return itemFromIndex(index); }
    QModelIndex indexOf(const QTreeWidgetItem* item) const { return indexFromItem(item); }
    // Rows are this many pixels high; 0 for the font's own height.
    void setRowHeight(int pixels);
    int rowHeight() const { return m_rowHeight; }
    int oneRowHeight() const;
    bool isEditing() const { return state() == EditingState; }
    // Ends an open label edit, taking its text unless cancelled.
    void endEdit(bool cancel);
    // The view's drawing options, for hit-testing the parts of a row.
    QStyleOptionViewItem itemOption() const;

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
    void startDrag(Qt::DropActions supportedActions) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    ucTreeView* m_owner;
    int m_rowHeight = 0;
    // The edit whose text was committed, so that its closing is not taken for a cancel.
    QWidget* m_committedEditor = nullptr;
};
