// Tree view control: dragging nodes out, taking drops, and the marker between trees.
#include "controls/common/FormsInput.h"
#include "controls/spare/TreeDragMarker.h"
#include "controls/spare/TreeWindow.h"
#include "controls/spare/ucTreeView.h"

#include <QDrag>
#include <QDropEvent>
#include <QScrollBar>

namespace {

// Effects are bit flags. For example, 3 (copy and move) becomes both actions, and 0 gives no
// action at all.
Qt::DropActions ActionsOf(std::int32_t effects)
{
    Qt::DropActions actions;
    if (effects & ucTreeView::EffectCopy)
        actions |= Qt::CopyAction;
    if (effects & ucTreeView::EffectMove)
        actions |= Qt::MoveAction;
    return actions;
}

// Any action other than copy or move, link included, maps to EffectNone.
std::int32_t EffectOf(Qt::DropAction action)
{
    switch (action) {
    case Qt::CopyAction: return ucTreeView::EffectCopy;
    case Qt::MoveAction: return ucTreeView::EffectMove;
    default: return ucTreeView::EffectNone;
    }
}

// When both bits are set, move wins: 3 gives MoveAction.
Qt::DropAction ActionOf(std::int32_t effect)
{
    if (effect & ucTreeView::EffectMove)
        return Qt::MoveAction;
    return effect & ucTreeView::EffectCopy ? Qt::CopyAction : Qt::IgnoreAction;
}

} // namespace

bool ucTreeView::OLEIsMyFormat(const QMimeData* data)
{
    return data && data->hasFormat(TreeDragMarker::MimeType);
}

bool ucTreeView::OLEGetDragInfo(const QMimeData* data, ucTreeView*& hWndTreeView, NodeHandle& hNodeDrag) const
{
    // Data without the marker format returns false and leaves both outputs as they were.
    if (!OLEIsMyFormat(data))
        return false;
    const QByteArray bytes = data->data(TreeDragMarker::MimeType);
    const auto marker = TreeDragMarker::Parse(std::span(reinterpret_cast<const std::uint8_t*>(bytes.constData()), static_cast<std::size_t>(bytes.size())));
    if (!marker)
        return false;
    // The window number is looked up in the process-wide registry. A tree that was torn down, or a
    // marker that fails to parse, yields false.
    ucTreeView* tree = liveTrees().value(marker->window, nullptr);
    if (!tree || !tree->liveItem(marker->node))
        return false;
    hWndTreeView = tree;
    hNodeDrag = marker->node;
    return true;
}

void ucTreeView::OLEGetDropInfo(NodeHandle& hNodeDrop, bool& InsertAfter) const
{
    hNodeDrop = m_dropTarget;
    // With any insert style other than 0, InsertAfter is always reported as true.
    InsertAfter = m_dragInsertStyle == 0 ? m_insertAfter : true;
}

void ucTreeView::treeStartDrag()
{
    // The drag always starts from the current item; when there is none, no drag begins.
    m_dragNode = handleOf(m_tree->currentItem());
    if (m_dragNode == 0)
        return;
    m_dropTarget = 0;
    auto* data = new QMimeData;
    // The node text is also set as plain text, so that drop targets which do not know the marker
    // still get something.
    data->setText(NodeText(m_dragNode));
    data->setData(TreeDragMarker::MimeType, TreeDragMarker::Format({ m_windowNumber, m_dragNode }));
    std::int32_t allowed = EffectCopy | EffectMove;
    emit OLEStartDrag(data, allowed);
    // The handler may narrow the allowed effects. If it leaves none, the drag is cancelled, and
    // the data is deleted here because no QDrag ever took ownership of it.
    if (allowed == EffectNone) {
        delete data;
        m_dragNode = 0;
        return;
    }
    QDrag drag(m_tree);
    drag.setMimeData(data);
    connect(&drag, &QDrag::actionChanged, this, [this](Qt::DropAction action) {
        bool defaultCursors = true;
        emit OLEGiveFeedback(EffectOf(action), defaultCursors);
    });
    // exec blocks until the drop ends, with move as the default action. The tree window may have
    // been torn down while it ran, which is why m_tree is checked afterwards.
    const Qt::DropAction done = drag.exec(ActionsOf(allowed), Qt::MoveAction);
    if (m_tree) {
        hideMark();
        emit OLECompleteDrag(EffectOf(done));
    }
    m_dragNode = 0;
}

void ucTreeView::treeDragEnter(QDragMoveEvent* event)
{
    dragOver(event, DragEnter);
}

void ucTreeView::treeDragMove(QDragMoveEvent* event)
{
    dragOver(event, DragOverState);
}

void ucTreeView::dragOver(QDragMoveEvent* event, std::int16_t state)
{
    // With drop mode 0 every drag is refused, and no OLEDragOver is raised.
    if (m_dropMode == 0) {
        event->ignore();
        return;
    }
    const QPoint at = event->position().toPoint();
    const int row = m_tree->oneRowHeight();
    // Over the top row the view scrolls up one step. Over the bottom row it scrolls down, but only
    // when a node under the pointer reports NodeVisible. Example: with rows of 18 and a viewport
    // 200 high, y < 18 scrolls up and y ≥ 182 scrolls down.
    if (at.y() < row) {
        m_tree->verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepSub);
    } else if (at.y() >= m_tree->viewport()->height() - row) {
        const NodeHandle under = handleOf(m_tree->itemAt(at));
        if (under != 0 && NodeVisible(under, false))
            m_tree->verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    }

    const Hit hit = hitAt(at);
    if (!hit.item) {
        hideMark();
        m_dropTarget = 0;
    } else {
        const NodeHandle node = handleOf(hit.item);
        if (m_dragInsertStyle == 0) {
            // The mark goes after the row when the pointer is below the row's vertical centre; it
            // is redrawn only when that side changes.
            m_insertAfter = at.y() > m_tree->visualItemRect(hit.item).center().y();
            if (m_insertAfter != m_insertAfterShown) {
                m_insertAfterShown = m_insertAfter;
                showMark();
            }
        }
        // A new target restarts the auto-expand timer. Staying on the same row but off its picture
        // and text also restarts it. Staying on the picture or text for longer than
        // AutoExpandDelay expands a collapsed node that has children.
        if (node != m_dropTarget) {
            m_dropTarget = node;
            showMark();
            m_dropTargetSince = now();
        } else if (hit.part != HitPart::Picture && hit.part != HitPart::Text) {
            m_dropTargetSince = now();
        } else if (m_dragAutoExpand && hit.item->childCount() > 0 && !hit.item->isExpanded()
            && now() - m_dropTargetSince > AutoExpandDelay) {
            // The mark is hidden before the quiet expansion and shown again after it, because the
            // rows below move.
            hideMark();
            const QuietExpansion quiet(m_quietExpansion);
            hit.item->setExpanded(true);
            showMark();
        }
    }

    if (QTreeWidgetItem* target = liveItem(m_dropTarget))
        m_tree->scrollToItem(target);
    std::int32_t effect = EffectOf(event->proposedAction());
    emit OLEDragOver(event->mimeData(), effect, FormsInput::ButtonsOf(event->buttons()), FormsInput::ShiftOf(event->modifiers()), at.x(),
        at.y(), state);
    // The handler can refuse the drop by setting the effect to none. That hides the mark, clears
    // the target and ignores the event.
    if (effect == EffectNone) {
        hideMark();
        m_dropTarget = 0;
        event->ignore();
        return;
    }
    event->setDropAction(ActionOf(effect));
    event->accept();
}

void ucTreeView::treeDragLeave()
{
    hideMark();
    m_dropTarget = 0;
}

void ucTreeView::treeDrop(QDropEvent* event)
{
    // The mark is hidden before the handler runs. The drop is then accepted with whatever effect
    // the handler leaves, even none.
    hideMark();
    const QPoint at = event->position().toPoint();
    std::int32_t effect = EffectOf(event->dropAction());
    emit OLEDragDrop(event->mimeData(), effect, FormsInput::ButtonsOf(event->buttons()), FormsInput::ShiftOf(event->modifiers()), at.x(),
        at.y());
    event->setDropAction(ActionOf(effect));
    event->accept();
    m_dropTarget = 0;
}

void ucTreeView::showMark()
{
    // Style 0 shows an insertion mark and style 1 highlights the target node; any other style
    // shows nothing.
    if (m_dragInsertStyle == 0)
        SetInsertionMark(m_dropTarget, m_insertAfter);
    else if (m_dragInsertStyle == 1)
        SetHilitedNode(m_dropTarget);
}

void ucTreeView::hideMark()
{
    if (m_dragInsertStyle == 0)
        SetInsertionMark(0, false);
    else if (m_dragInsertStyle == 1)
        SetHilitedNode(0);
}
