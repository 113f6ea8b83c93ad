// Tree view window: input relayed to the control and the classic branch drawing.
#include "controls/spare/TreeWindow.h"

#include "controls/spare/TreeItemDelegate.h"
#include "controls/spare/ucTreeView.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>

TreeWindow::TreeWindow(ucTreeView* owner)
    : QTreeWidget(owner)
    , m_owner(owner)
{
    setObjectName(QStringLiteral("TreeWindow"));
    setColumnCount(1);
    header()->hide();
    header()->setStretchLastSection(false);
    header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    setItemDelegate(new TreeItemDelegate(owner, this));
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setExpandsOnDoubleClick(true);
    setMouseTracking(true);
    setAutoScroll(false);
    setRootIsDecorated(false);
    setUniformRowHeights(false);
    setDragDropMode(QAbstractItemView::NoDragDrop);
}

void TreeWindow::setRowHeight(int pixels)
{
    m_rowHeight = pixels;
    doItemsLayout();
}

int TreeWindow::oneRowHeight() const
{
    if (m_rowHeight > 0)
        return m_rowHeight;
    return qMax(fontMetrics().height() + 2, iconSize().height() + 2);
}

bool TreeWindow::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event)
{
    if (state() == EditingState || !index.isValid())
        return QTreeWidget::edit(index, trigger, event);
    if (trigger != AllEditTriggers && !(editTriggers() & trigger))
        return false;
    std::optional<QPoint> clickedAt;
    if (trigger == SelectedClicked && event && event->isPointerEvent())
        clickedAt = static_cast<QMouseEvent*>(event)->position().toPoint();
    if (!m_owner->treeLabelEditStarting(itemFromIndex(index), clickedAt))
        return false;
    return QTreeWidget::edit(index, AllEditTriggers, event);
}

void TreeWindow::commitData(QWidget* editor)
{
    // The control decides whether the text is taken; the model is not written here.
    auto* line = qobject_cast<QLineEdit*>(editor);
    QTreeWidgetItem* item = currentItem();
    m_committedEditor = editor;
    if (line && item)
        m_owner->treeLabelEditEnded(item, line->text());
}

void TreeWindow::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint)
{
    const bool committed = editor == m_committedEditor;
    m_committedEditor = nullptr;
    QTreeWidgetItem* item = currentItem();
    QTreeWidget::closeEditor(editor, hint);
    if (!committed && item)
        m_owner->treeLabelEditEnded(item, std::nullopt);
}

void TreeWindow::endEdit(bool cancel)
{
    QWidget* editor = nullptr;
    for (QLineEdit* line : viewport()->findChildren<QLineEdit*>())
        if (line->isVisible())
            editor = line;
    if (!editor)
        return;
    if (!cancel)
        commitData(editor);
    closeEditor(editor, cancel ? QAbstractItemDelegate::RevertModelCache : QAbstractItemDelegate::NoHint);
}

QStyleOptionViewItem TreeWindow::itemOption() const
{
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    return option;
}

void TreeWindow::drawBranches(QPainter* painter, const QRect& rect, const QModelIndex& index) const
{
    const QTreeWidgetItem* item = itemFromIndex(index);
    if (!item)
        return;
    const int step = indentation();
    const int mid = rect.top() + rect.height() / 2;
    // The rightmost column of the branch area belongs to the item itself.
    int x = rect.right() + 1 - step;
    painter->save();
    if (drawLines) {
        painter->setPen(QPen(lineColor, 1, Qt::DotLine));
        const bool isRoot = !index.parent().isValid();
        if (!isRoot || drawRootLines) {
            const int cx = x + step / 2;
            const bool first = isRoot && index.row() == 0;
            const bool last = index.row() + 1 >= model()->rowCount(index.parent());
            painter->drawLine(cx, first ? mid : rect.top(), cx, last ? mid : rect.bottom());
            painter->drawLine(cx, mid, x + step - 1, mid);
        }
        // The lines of the ancestors that still have siblings below.
        int ax = x - step;
        for (QModelIndex a = index.parent(); a.isValid() && ax >= rect.left(); a = a.parent(), ax -= step) {
            if (!a.parent().isValid() && !drawRootLines)
                break;
            if (a.row() + 1 < model()->rowCount(a.parent()))
                painter->drawLine(ax + step / 2, rect.top(), ax + step / 2, rect.bottom());
        }
    }
    const bool hasButton = item->childIndicatorPolicy() == QTreeWidgetItem::ShowIndicator
        || (item->childIndicatorPolicy() == QTreeWidgetItem::DontShowIndicatorWhenChildless && item->childCount() > 0);
    if (drawButtons && hasButton && (item->parent() || drawRootLines)) {
        const QRect box(x + step / 2 - 4, mid - 4, 9, 9);
        painter->setPen(QColor(128, 128, 128));
        painter->setBrush(palette().base());
        painter->drawRect(box.adjusted(0, 0, -1, -1));
        painter->setPen(palette().text().color());
        painter->drawLine(box.left() + 2, mid, box.right() - 2, mid);
        if (!item->isExpanded())
            painter->drawLine(box.center().x(), box.top() + 2, box.center().x(), box.bottom() - 2);
    }
    painter->restore();
}

// Keys the label edit leaves unused reach the tree window too; they are the edit's, not the tree's.
void TreeWindow::keyPressEvent(QKeyEvent* event)
{
    const bool editing = isEditing();
    QTreeWidget::keyPressEvent(event);
    if (!editing)
        m_owner->treeKeyPress(event);
}

void TreeWindow::keyReleaseEvent(QKeyEvent* event)
{
    const bool editing = isEditing();
    QTreeWidget::keyReleaseEvent(event);
    if (!editing)
        m_owner->treeKeyRelease(event);
}

void TreeWindow::mousePressEvent(QMouseEvent* event)
{
    QTreeWidget::mousePressEvent(event);
    m_owner->treeMousePress(event);
}

void TreeWindow::mouseReleaseEvent(QMouseEvent* event)
{
    QTreeWidget::mouseReleaseEvent(event);
    m_owner->treeMouseRelease(event);
}

void TreeWindow::mouseMoveEvent(QMouseEvent* event)
{
    QTreeWidget::mouseMoveEvent(event);
    m_owner->treeMouseMove(event);
}

void TreeWindow::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (m_owner->treeMouseDoubleClick(event))
        return;
    QTreeWidget::mouseDoubleClickEvent(event);
}

bool TreeWindow::viewportEvent(QEvent* event)
{
    if (event->type() == QEvent::Leave)
        m_owner->treeMouseLeave();
    return QTreeWidget::viewportEvent(event);
}

void TreeWindow::startDrag(Qt::DropActions)
{
    m_owner->treeStartDrag();
}

void TreeWindow::dragEnterEvent(QDragEnterEvent* event)
{
    m_owner->treeDragEnter(event);
}

void TreeWindow::dragMoveEvent(QDragMoveEvent* event)
{
    m_owner->treeDragMove(event);
}

void TreeWindow::dragLeaveEvent(QDragLeaveEvent*)
{
    m_owner->treeDragLeave();
}

void TreeWindow::dropEvent(QDropEvent* event)
{
    m_owner->treeDrop(event);
}
