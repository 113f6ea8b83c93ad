// Tree view window: input relayed to the control and the classic branch drawing.
#include "controls/spare/TreeWindow.h"

#include "controls/spare/TreeItemDelegate.h"
#include "controls/spare/TreeWindowHost.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>

// The delegate is handed m_paint by reference, so whatever the host and refreshRowHeight write
// there is what it paints with.
TreeWindow::TreeWindow(TreeWindowHost& host, QWidget* parent)
    : QTreeWidget(parent)
    , m_host(host)
    , m_delegate(new TreeItemDelegate(m_paint, this))
{
    setObjectName(QStringLiteral("TreeWindow"));
    setColumnCount(1);
    header()->hide();
    header()->setStretchLastSection(false);
    header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    setItemDelegate(m_delegate);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // With no triggers, edit below refuses every request except one made with AllEditTriggers.
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Qt tells of an opening only once the node is open: the user's openings are this window's own.
    setItemsExpandable(false);
    // Moves without a pressed button then reach mouseMoveEvent and the host.
    setMouseTracking(true);
    setAutoScroll(false);
    // Top-level items thus get no button cell, so presses beside them open or close nothing.
    setRootIsDecorated(false);
    setUniformRowHeights(false);
    setDragDropMode(QAbstractItemView::NoDragDrop);
    // The default row height depends on the icon height, so it is worked out again when that
    // changes.
    connect(this, &QAbstractItemView::iconSizeChanged, this, &TreeWindow::refreshRowHeight);
    refreshRowHeight();
}

void TreeWindow::setRowHeight(int pixels)
{
    m_rowHeight = pixels;
    refreshRowHeight();
}

void TreeWindow::refreshRowHeight()
{
    // doItemsLayout lays out all rows again, so each row's size is asked for afresh.
    m_paint.rowHeight = oneRowHeight();
    doItemsLayout();
}

void TreeWindow::changeEvent(QEvent* event)
{
    QTreeWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        refreshRowHeight();
}

int TreeWindow::oneRowHeight() const
{
    if (m_rowHeight > 0)
        return m_rowHeight;
    // Example: a 13-pixel font and 16-pixel icons give max(15, 18), which is 18 pixels.
    return qMax(fontMetrics().height() + 2, iconSize().height() + 2);
}

bool TreeWindow::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event)
{
    // A request made while an edit is open, or for no item, goes to the base unchanged.
    if (state() == EditingState || !index.isValid())
        return QTreeWidget::edit(index, trigger, event);
    if (trigger != AllEditTriggers && !(editTriggers() & trigger))
        return false;
    std::optional<QPoint> clickedAt;
    // Only a click on an already selected item carries a position; keys and calls from code pass
    // none.
    if (trigger == SelectedClicked && event && event->isPointerEvent())
        clickedAt = static_cast<QMouseEvent*>(event)->position().toPoint();
    if (!m_host.treeLabelEditStarting(itemFromIndex(index), clickedAt))
        return false;
    // The trigger was tested above, so the base is asked with AllEditTriggers.
    return QTreeWidget::edit(index, AllEditTriggers, event);
}

void TreeWindow::commitData(QWidget* editor)
{
    // The control decides whether the text is taken; the model is not written here.
    auto* line = qobject_cast<QLineEdit*>(editor);
    QTreeWidgetItem* item = currentItem();
    // Remembered so that closeEditor reports this edit once, as taken, and not again as cancelled.
    m_committedEditor = editor;
    if (line && item)
        m_host.treeLabelEditEnded(item, line->text());
}

void TreeWindow::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint)
{
    const bool committed = editor == m_committedEditor;
    m_committedEditor = nullptr;
    // Read before the base closes the editor, since a hint such as EditNextItem moves the current
    // item.
    QTreeWidgetItem* item = currentItem();
    QTreeWidget::closeEditor(editor, hint);
    if (!committed && item)
        m_host.treeLabelEditEnded(item, std::nullopt);
}

void TreeWindow::endEdit(bool cancel)
{
    QWidget* editor = nullptr;
    // The open label editor is looked for among the viewport's visible line edits; if there is
    // none, there is no edit to end.
    for (QLineEdit* line : viewport()->findChildren<QLineEdit*>())
        if (line->isVisible())
            editor = line;
    if (!editor)
        return;
    // Committing first sets m_committedEditor, so the closing below reports no cancel; a cancel
    // reaches the host from closeEditor with no text.
    if (!cancel)
        commitData(editor);
    closeEditor(editor, cancel ? QAbstractItemDelegate::RevertModelCache : QAbstractItemDelegate::NoHint);
}

QRect TreeWindow::partRect(QStyle::SubElement part, const QTreeWidgetItem* item) const
{
    // The option is filled the way the view fills it for painting, with the item's own row, so the
    // parts are measured where they are drawn.
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    option.rect = visualItemRect(item);
    return m_delegate->partRect(part, option, indexFromItem(item));
}

bool TreeWindow::hasButton(const QTreeWidgetItem* item) const
{
    // ShowIndicator always gives a button, DontShowIndicatorWhenChildless gives one only with
    // children, and DontShowIndicator never does.
    return item->childIndicatorPolicy() == QTreeWidgetItem::ShowIndicator
        || (item->childIndicatorPolicy() == QTreeWidgetItem::DontShowIndicatorWhenChildless && item->childCount() > 0);
}

QRect TreeWindow::buttonCell(const QTreeWidgetItem* item) const
{
    if (!item || !hasButton(item) || (!item->parent() && !rootIsDecorated()))
        return {};
    const QRect row = visualItemRect(item);
    // One indentation wide, just left of the row: a row starting at x 60 with indentation 20 gives
    // the cell from 40 to 59.
    return QRect(row.left() - indentation(), row.top(), indentation(), row.height());
}

void TreeWindow::userExpand(QTreeWidgetItem* item, bool expand)
{
    // Nothing happens when the node is already as asked or has no button, so the host hears of
    // each opening once.
    if (!item || item->isExpanded() == expand || !hasButton(item))
        return;
    if (expand)
        m_host.treeExpanding(item);
    item->setExpanded(expand);
}

void TreeWindow::userExpandAll(QTreeWidgetItem* item)
{
    userExpand(item, true);
    // childCount is read on each pass, so children the host adds while the node opens are opened
    // too.
    for (int i = 0; i < item->childCount(); ++i)
        userExpandAll(item->child(i));
}

bool TreeWindow::expansionKey(QKeyEvent* event)
{
    QTreeWidgetItem* item = currentItem();
    // Any modifier other than the keypad one leaves the key to the base.
    if (!item || (event->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
        return false;
    switch (event->key()) {
    // These keys return true even when nothing changed, so the base does not handle them a second
    // time.
    case Qt::Key_Right:
        if (item->isExpanded() && item->childCount() > 0)
            setCurrentItem(item->child(0));
        else
            userExpand(item, true);
        return true;
    case Qt::Key_Left:
        if (item->isExpanded())
            userExpand(item, false);
        else if (item->parent())
            setCurrentItem(item->parent());
        return true;
    case Qt::Key_Plus:
        userExpand(item, true);
        return true;
    case Qt::Key_Minus:
        userExpand(item, false);
        return true;
    case Qt::Key_Asterisk:
        userExpandAll(item);
        return true;
    default:
        return false;
    }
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
            // The line starts at the centre for the first top-level item, so nothing is drawn
            // above it, and it ends at the centre for a last child, giving a corner.
            const bool first = isRoot && index.row() == 0;
            const bool last = index.row() + 1 >= model()->rowCount(index.parent());
            painter->drawLine(cx, first ? mid : rect.top(), cx, last ? mid : rect.bottom());
            painter->drawLine(cx, mid, x + step - 1, mid);
        }
        // The lines of the ancestors that still have siblings below.
        int ax = x - step;
        // Each step up moves one indentation to the left and stops when the branch area runs out.
        for (QModelIndex a = index.parent(); a.isValid() && ax >= rect.left(); a = a.parent(), ax -= step) {
            if (!a.parent().isValid() && !drawRootLines)
                break;
            if (a.row() + 1 < model()->rowCount(a.parent()))
                painter->drawLine(ax + step / 2, rect.top(), ax + step / 2, rect.bottom());
        }
    }
    if (drawButtons && hasButton(item) && (item->parent() || drawRootLines)) {
        // The 9 by 9 box is centred on the line: step 20 and x 40 put the centre at 50 and the box
        // from 46 to 54.
        const QRect box(x + step / 2 - 4, mid - 4, 9, 9);
        painter->setPen(QColor(128, 128, 128));
        painter->setBrush(palette().base());
        // It is shrunk by one because a one-pixel pen draws one pixel beyond the right and bottom,
        // so the outline fills exactly the box.
        painter->drawRect(box.adjusted(0, 0, -1, -1));
        painter->setPen(palette().text().color());
        painter->drawLine(box.left() + 2, mid, box.right() - 2, mid);
        // The vertical bar, which makes a plus, shows only on a closed node.
        if (!item->isExpanded())
            painter->drawLine(box.center().x(), box.top() + 2, box.center().x(), box.bottom() - 2);
    }
    painter->restore();
}

// Keys the label edit leaves unused reach the tree window too; they are the edit's, not the tree's.
void TreeWindow::keyPressEvent(QKeyEvent* event)
{
    // This is read before the base handles the key, so a key that opens an edit still reaches the
    // host.
    const bool editing = isEditing();
    if (editing || !expansionKey(event))
        QTreeWidget::keyPressEvent(event);
    else
        event->accept();
    if (!editing)
        m_host.treeKeyPress(event);
}

void TreeWindow::keyReleaseEvent(QKeyEvent* event)
{
    const bool editing = isEditing();
    QTreeWidget::keyReleaseEvent(event);
    if (!editing)
        m_host.treeKeyRelease(event);
}

void TreeWindow::mousePressEvent(QMouseEvent* event)
{
    QTreeWidget::mousePressEvent(event);
    if (event->button() == Qt::LeftButton) {
        // x is 0 so that the row is found by its height alone, since the press lies in the branch
        // area left of the item.
        QTreeWidgetItem* item = itemAt(QPoint(0, event->position().toPoint().y()));
        // An empty cell, for no item or for one without a button, contains no point, so such a
        // press opens or closes nothing.
        if (buttonCell(item).contains(event->position().toPoint()))
            userExpand(item, !item->isExpanded());
    }
    m_host.treeMousePress(event);
}

void TreeWindow::mouseReleaseEvent(QMouseEvent* event)
{
    QTreeWidget::mouseReleaseEvent(event);
    m_host.treeMouseRelease(event);
}

void TreeWindow::mouseMoveEvent(QMouseEvent* event)
{
    QTreeWidget::mouseMoveEvent(event);
    m_host.treeMouseMove(event);
}

void TreeWindow::mouseDoubleClickEvent(QMouseEvent* event)
{
    // The base never sees a double click the host took.
    if (m_host.treeMouseDoubleClick(event))
        return;
    QTreeWidget::mouseDoubleClickEvent(event);
    // A double click that opened no edit opens or closes the node; on the button cell the press did.
    const QPoint at = event->position().toPoint();
    QTreeWidgetItem* item = itemAt(at);
    if (item && state() == NoState && !buttonCell(item).contains(at))
        userExpand(item, !item->isExpanded());
}

bool TreeWindow::viewportEvent(QEvent* event)
{
    if (event->type() == QEvent::Leave)
        m_host.treeMouseLeave();
    return QTreeWidget::viewportEvent(event);
}

void TreeWindow::startDrag(Qt::DropActions)
{
    // The base's drag handling never runs, and each drag event below goes only to the host, which
    // does the accepting or refusing.
    m_host.treeStartDrag();
}

void TreeWindow::dragEnterEvent(QDragEnterEvent* event)
{
    m_host.treeDragEnter(event);
}

void TreeWindow::dragMoveEvent(QDragMoveEvent* event)
{
    m_host.treeDragMove(event);
}

void TreeWindow::dragLeaveEvent(QDragLeaveEvent*)
{
    m_host.treeDragLeave();
}

void TreeWindow::dropEvent(QDropEvent* event)
{
    m_host.treeDrop(event);
}
