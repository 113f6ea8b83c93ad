// Tree view control: node bookkeeping and every operation on nodes.
#include "controls/spare/TreeItemRoles.h"
#include "controls/spare/TreeWindow.h"
#include "controls/spare/ucTreeView.h"

#include <QScrollBar>
#include <limits>

namespace {

// Orders two items by their column-0 text, ignoring case, with the sign convention of
// QString::compare; sortLevel turns it into a less-than test.
int CompareTexts(const QTreeWidgetItem* a, const QTreeWidgetItem* b)
{
    return QString::compare(a->text(0), b->text(0), Qt::CaseInsensitive);
}

// Top-level items have no parent(), so the tree's invisible root stands in for them; this lets
// sibling lookups treat top-level nodes like any other.
QTreeWidgetItem* ParentOrRoot(QTreeWidget* tree, QTreeWidgetItem* item)
{
    return item->parent() ? item->parent() : tree->invisibleRootItem();
}

} // namespace

// --- handles and records ---

QTreeWidgetItem* ucTreeView::liveItem(NodeHandle node) const
{
    // Handle 0 never maps to an item, and with no tree window every lookup fails, so each public
    // method can rely on a null result for a missing, deleted or zero handle.
    return m_tree && node != 0 ? m_items.value(node, nullptr) : nullptr;
}

QTreeWidgetItem* ucTreeView::itemOf(NodeHandle node) const
{
    return liveItem(node);
}

// A null item gives handle 0, so relative lookups such as a missing child or sibling come back as
// 0.
NodeHandle ucTreeView::handleOf(const QTreeWidgetItem* item) const
{
    return item ? item->data(0, TreeItemRole::Handle).toUInt() : 0;
}

// The number is the node's slot in m_nodes; compactNodes rewrites it whenever the table is
// compacted.
int ucTreeView::numberOf(const QTreeWidgetItem* item) const
{
    return item->data(0, TreeItemRole::Number).toInt();
}

// Goes through the live item to find the slot, so a deleted node never reaches its old record.
TreeNodeTable::Record* ucTreeView::recordOf(NodeHandle node)
{
    const QTreeWidgetItem* item = liveItem(node);
    return item ? m_nodes.record(numberOf(item)) : nullptr;
}

const TreeNodeTable::Record* ucTreeView::recordOf(NodeHandle node) const
{
    const QTreeWidgetItem* item = liveItem(node);
    return item ? m_nodes.record(numberOf(item)) : nullptr;
}

// The tree is about to lose the item and everything below it.
void ucTreeView::forgetSubtree(QTreeWidgetItem* item)
{
    // Children are forgotten before their parent, while every item in the subtree still exists and
    // its stored handle and number can be read.
    for (int i = 0; i < item->childCount(); ++i)
        forgetSubtree(item->child(i));
    const NodeHandle node = handleOf(item);
    m_nodes.markDeleted(numberOf(item));
    m_items.remove(node);
    // Any remembered handle that names the vanishing node (drag source, drop target, insertion
    // mark, hilited node) is reset to 0, so none of them outlives the node.
    for (NodeHandle* held : { &m_dragNode, &m_dropTarget, &m_tree->paintContext().markNode, &m_hilited })
        if (*held == node)
            *held = 0;
}

void ucTreeView::compactNodes()
{
    // After removals the table renumbers the surviving records; the callback writes each new
    // number back into its item so numberOf keeps finding the right record.
    m_nodes.compact([this](NodeHandle node, int number) {
        if (QTreeWidgetItem* item = m_items.value(node, nullptr))
            item->setData(0, TreeItemRole::Number, number);
    });
}

// --- image list ---

bool ucTreeView::InitializeImageList(int ImageWidth, int ImageHeight)
{
    // Replaces any earlier image list; the paint context keeps only a raw pointer, and m_images
    // owns the list.
    if (!m_tree || ImageWidth <= 0 || ImageHeight <= 0)
        return false;
    m_images = std::make_unique<TreeImageList>(ImageWidth, ImageHeight);
    // The paint context reads this pointer when painting, so it must follow every replacement of
    // m_images.
    m_tree->paintContext().images = m_images.get();
    m_tree->setIconSize(QSize(ImageWidth, ImageHeight));
    return true;
}

int ucTreeView::AddBitmap(const QImage& hBitmap, std::int32_t MaskColor)
{
    // With no image list nothing is added and 0 is returned.
    if (!m_images)
        return 0;
    const int index = m_images->addBitmap(hBitmap, MaskColor);
    // The viewport is repainted so that nodes already naming this index show the new image.
    m_tree->viewport()->update();
    return index;
}

int ucTreeView::AddIcon(const QImage& hIcon)
{
    if (!m_images)
        return 0;
    const int index = m_images->addIcon(hIcon);
    m_tree->viewport()->update();
    return index;
}

int ucTreeView::storedImageIndex(int index) const
{
    // An out-of-range index is stored as the current count. For example, with 3 images, both -1
    // and 5 are stored as 3; NodeImage reports -1 for it until an image is added at index 3.
    const int count = ImageCount();
    return index < 0 || index >= count ? count : index;
}

void ucTreeView::SetRedrawMode(bool Enable)
{
    if (m_tree)
        m_tree->setUpdatesEnabled(Enable);
}

// --- adding and deleting ---

NodeHandle ucTreeView::AddNode(NodeHandle hRelative, std::int32_t Relation, const QString& key, const QString& text, int Image,
    int SelectedImage, bool PlusButton, const QString& tag)
{
    // New handles come from incrementing m_lastHandle and are never reused, so once it reaches the
    // type's maximum no further node can be added; an invalid key also refuses the node.
    if (!m_tree || m_lastHandle == std::numeric_limits<NodeHandle>::max() || !m_nodes.isValidKey(key))
        return 0;
    QTreeWidgetItem* relative = liveItem(hRelative);
    // A nonzero relative that is not a live node makes the call fail rather than fall back to the
    // top level.
    if (hRelative != 0 && !relative)
        return 0;
    // By default the new node goes last among the relative's children, or last at the top level
    // when there is no relative.
    QTreeWidgetItem* parent = relative ? relative : m_tree->invisibleRootItem();
    int position = parent->childCount();
    switch (Relation) {
    case FirstChild:
        position = 0;
        break;
    case Sorted:
        position = 0;
        // The scan goes past every child whose text compares less than or equal to the new text,
        // ignoring case, so the node lands after its equals. For example, with children "apple",
        // "Banana" and "cherry", the text "banana" gets position 2.
        while (position < parent->childCount() && QString::compare(parent->child(position)->text(0), text, Qt::CaseInsensitive) <= 0)
            ++position;
        break;
    case Next:
    case Previous:
        // Next and Previous make the node a sibling of the relative, right after or right before
        // it; with no relative they keep the default of appending at the top level.
        if (relative) {
            parent = ParentOrRoot(m_tree, relative);
            position = parent->indexOfChild(relative) + (Relation == Next ? 1 : 0);
        }
        break;
    default:
        break;
    }

    // The handle is taken only after every check has passed, so failed calls use up no handles.
    const NodeHandle node = ++m_lastHandle;
    auto* item = new QTreeWidgetItem;
    item->setText(0, text);
    // Items are editable in place, and Qt's own user-checkable flag is kept off; the check state
    // is still stored on the item when m_checkBoxes is set.
    item->setFlags((item->flags() | Qt::ItemIsEditable) & ~Qt::ItemIsUserCheckable);
    item->setData(0, TreeItemRole::Handle, node);
    item->setData(0, TreeItemRole::Image, storedImageIndex(Image));
    item->setData(0, TreeItemRole::SelectedImage, storedImageIndex(SelectedImage));
    // Without PlusButton the button appears only once the node has children, because the policy is
    // DontShowIndicatorWhenChildless rather than DontShowIndicator.
    item->setChildIndicatorPolicy(PlusButton ? QTreeWidgetItem::ShowIndicator : QTreeWidgetItem::DontShowIndicatorWhenChildless);
    if (m_checkBoxes)
        item->setData(0, Qt::CheckStateRole, Qt::Unchecked);
    // The record and the handle map are filled in before the item joins the tree, so the node can
    // already be looked up when it becomes visible.
    const std::optional<int> number = m_nodes.add(node, key, tag);
    item->setData(0, TreeItemRole::Number, *number);
    m_items.insert(node, item);
    parent->insertChild(position, item);
    return node;
}

void ucTreeView::Clear()
{
    if (!m_tree)
        return;
    // Remembered handles are cleared first. m_lastHandle is left as it is, so handles issued
    // before the clear are never issued again.
    m_dragNode = m_dropTarget = m_tree->paintContext().markNode = m_hilited = 0;
    m_items.clear();
    m_nodes.clear();
    m_tree->clear();
}

void ucTreeView::HoldDeletePostProcess(bool hOld)
{
    // While held, DeleteNode leaves the table uncompacted; releasing the hold compacts once for
    // every deletion made in between.
    m_holdCompaction = hOld;
    if (!hOld && m_tree)
        compactNodes();
}

bool ucTreeView::DeleteNode(NodeHandle hNode)
{
    QTreeWidgetItem* item = liveItem(hNode);
    if (!item)
        return false;
    // The subtree must be forgotten before the delete, because forgetSubtree reads handles and
    // numbers from items that the delete destroys along with their children.
    forgetSubtree(item);
    delete item;
    if (!m_holdCompaction)
        compactNodes();
    return true;
}

// --- keys and tags ---

bool ucTreeView::IsValidKey(const QString& key) const
{
    return m_tree && m_nodes.isValidKey(key);
}

std::optional<NodeHandle> ucTreeView::GetKeyNode(const QString& key) const
{
    if (!m_tree)
        return std::nullopt;
    return m_nodes.keyNode(key);
}

QString ucTreeView::GetNodeKey(NodeHandle node) const
{
    const TreeNodeTable::Record* record = recordOf(node);
    return record ? record->key : QString();
}

QString ucTreeView::NodeTag(NodeHandle node) const
{
    const TreeNodeTable::Record* record = recordOf(node);
    return record ? record->tag : QString();
}

void ucTreeView::setNodeTag(NodeHandle node, const QString& text)
{
    if (TreeNodeTable::Record* record = recordOf(node))
        record->tag = text;
}

// --- label editing ---

bool ucTreeView::StartLabelEdit(NodeHandle node)
{
    QTreeWidgetItem* item = liveItem(node);
    // Refuses when label editing is off; the result reports whether the tree window is editing
    // after the request.
    if (!item || !m_labelEdit)
        return false;
    m_tree->setCurrentItem(item);
    m_tree->editItem(item);
    return m_tree->isEditing();
}

void ucTreeView::EndLabelEdit(bool Cancel)
{
    if (m_tree)
        m_tree->endEdit(Cancel);
}

// --- expanding, sorting, scrolling ---

void ucTreeView::expandAll(QTreeWidgetItem* item, bool expand)
{
    // Sets the state top-down over the whole subtree, including the starting item.
    item->setExpanded(expand);
    for (int i = 0; i < item->childCount(); ++i)
        expandAll(item->child(i), expand);
}

void ucTreeView::EnsureVisible(NodeHandle node)
{
    QTreeWidgetItem* item = liveItem(node);
    if (!item)
        return;
    // The guard holds m_quietExpansion for the rest of this scope, so every expansion below
    // happens while it is set.
    const QuietExpansion quiet(m_quietExpansion);
    // Opens every ancestor from the nearest upward; the node itself is left as it was.
    for (QTreeWidgetItem* above = item->parent(); above; above = above->parent())
        above->setExpanded(true);
    m_tree->scrollToItem(item);
}

void ucTreeView::Expand(NodeHandle hNode, bool ExpandChildren)
{
    QTreeWidgetItem* item = liveItem(hNode);
    if (!item)
        return;
    const QuietExpansion quiet(m_quietExpansion);
    if (ExpandChildren)
        expandAll(item, true);
    else
        item->setExpanded(true);
}

void ucTreeView::Collapse(NodeHandle hNode, bool CollapseChildren)
{
    QTreeWidgetItem* item = liveItem(hNode);
    if (!item)
        return;
    const QuietExpansion quiet(m_quietExpansion);
    if (CollapseChildren)
        expandAll(item, false);
    else
        item->setExpanded(false);
}

void ucTreeView::sortLevel(QTreeWidgetItem* parent, bool allLevels)
{
    // Detaching the children, stable-sorting them and re-adding them keeps nodes with
    // case-insensitively equal texts in their earlier order.
    QList<QTreeWidgetItem*> children = parent->takeChildren();
    std::stable_sort(children.begin(), children.end(), [](const QTreeWidgetItem* a, const QTreeWidgetItem* b) { return CompareTexts(a, b) < 0; });
    parent->addChildren(children);
    if (allLevels)
        for (QTreeWidgetItem* child : children)
            sortLevel(child, true);
}

// Sorting takes the children out and puts them back, which closes them: the nodes that
// were open are opened again.
void ucTreeView::SortChildren(NodeHandle hNode, bool SortAllLevels)
{
    // Handle 0 means the top level, sorted through the invisible root.
    QTreeWidgetItem* item = hNode == 0 && m_tree ? m_tree->invisibleRootItem() : liveItem(hNode);
    if (!item)
        return;
    const QuietExpansion quiet(m_quietExpansion);
    QList<QTreeWidgetItem*> open;
    // Every open node in the whole tree is recorded, not only those under the sorted node, and
    // each one is reopened once sorting is done.
    for (QTreeWidgetItem* each : std::as_const(m_items))
        if (each->isExpanded())
            open.append(each);
    sortLevel(item, SortAllLevels);
    for (QTreeWidgetItem* each : open)
        each->setExpanded(true);
}

void ucTreeView::Scroll(std::int32_t Direction)
{
    // Directions 0 to 5 act on the vertical bar and 6 to 11 on the horizontal bar with the same
    // six actions. For example, 8 gives 8 % 6 = 2, one single step toward the horizontal minimum.
    if (!m_tree || Direction < 0 || Direction > 11)
        return;
    static constexpr QAbstractSlider::SliderAction Actions[] = { QAbstractSlider::SliderToMinimum, QAbstractSlider::SliderPageStepSub,
        QAbstractSlider::SliderSingleStepSub, QAbstractSlider::SliderSingleStepAdd, QAbstractSlider::SliderPageStepAdd,
        QAbstractSlider::SliderToMaximum };
    QScrollBar* bar = Direction < 6 ? m_tree->verticalScrollBar() : m_tree->horizontalScrollBar();
    bar->triggerAction(Actions[Direction % 6]);
}

// --- check boxes ---

bool ucTreeView::isChecked(const QTreeWidgetItem* item) const
{
    // With check boxes off, every node reads as unchecked, whatever state is stored on it.
    return m_checkBoxes && item->data(0, Qt::CheckStateRole).toInt() == Qt::Checked;
}

void ucTreeView::setCheckState(QTreeWidgetItem* item, bool checked)
{
    item->setData(0, Qt::CheckStateRole, checked ? Qt::Checked : Qt::Unchecked);
}

void ucTreeView::toggleCheck(QTreeWidgetItem* item)
{
    // toggleCheck flips the state as isChecked reports it, so with check boxes off it always sets
    // Checked.
    setCheckState(item, !isChecked(item));
}

bool ucTreeView::NodeChecked(NodeHandle node) const
{
    const QTreeWidgetItem* item = liveItem(node);
    return item && isChecked(item);
}

void ucTreeView::setNodeChecked(NodeHandle node, bool value)
{
    if (QTreeWidgetItem* item = liveItem(node); item && m_checkBoxes)
        setCheckState(item, value);
}

bool ucTreeView::IsSiblingChecked(NodeHandle node) const
{
    QTreeWidgetItem* item = liveItem(node);
    if (!item || !m_checkBoxes)
        return false;
    // Every child of the parent is tested, including the node itself, so a checked node alone
    // makes this true.
    const QTreeWidgetItem* parent = ParentOrRoot(m_tree, item);
    for (int i = 0; i < parent->childCount(); ++i)
        if (isChecked(parent->child(i)))
            return true;
    return false;
}

bool ucTreeView::IsChildCheckedAll(NodeHandle node) const
{
    const QTreeWidgetItem* item = liveItem(node);
    if (!item)
        return false;
    // A leaf answers with its own state; otherwise only the direct children are tested, not deeper
    // levels.
    if (item->childCount() == 0)
        return isChecked(item);
    for (int i = 0; i < item->childCount(); ++i)
        if (!isChecked(item->child(i)))
            return false;
    return true;
}

void ucTreeView::CheckParent(NodeHandle hNode, bool New_NodeChecked)
{
    QTreeWidgetItem* item = liveItem(hNode);
    if (!m_checkBoxes)
        return;
    // When checking, every ancestor up to the top-level one is checked. When unchecking, the walk
    // climbs only while no node at the current level, the current one included, is still checked,
    // and it stops at the first level that has one.
    while (item && item->parent() && (New_NodeChecked || !IsSiblingChecked(handleOf(item)))) {
        item = item->parent();
        setCheckState(item, New_NodeChecked);
    }
}

void ucTreeView::CheckChildren(NodeHandle hNode, bool New_NodeChecked)
{
    QTreeWidgetItem* item = liveItem(hNode);
    if (!item || !m_checkBoxes)
        return;
    // Recurses by handle through every descendant, giving each the same state.
    for (int i = 0; i < item->childCount(); ++i) {
        setCheckState(item->child(i), New_NodeChecked);
        CheckChildren(handleOf(item->child(i)), New_NodeChecked);
    }
}

// --- hit tests, marks ---

ucTreeView::Hit ucTreeView::hitAt(QPoint point) const
{
    if (!m_tree)
        return {};
    QTreeWidgetItem* item = m_tree->itemAt(point);
    // Beyond the text's column the row goes on.
    if (!item && point.x() >= 0 && point.x() < m_tree->viewport()->width())
        item = m_tree->itemAt(QPoint(0, point.y()));
    if (!item)
        return {};
    const QRect row = m_tree->visualItemRect(item);
    // Left of the row rectangle lies the indent and the expand button.
    if (point.x() < row.left())
        return { item, HitPart::Indent };
    if (m_checkBoxes && m_tree->partRect(QStyle::SE_ItemViewItemCheckIndicator, item).contains(point))
        return { item, HitPart::CheckBox };
    if (m_tree->partRect(QStyle::SE_ItemViewItemDecoration, item).contains(point))
        return { item, HitPart::Picture };
    const QRect text = m_tree->partRect(QStyle::SE_ItemViewItemText, item);
    if (point.x() <= text.right() && point.x() <= row.right())
        return { item, point.x() >= text.left() ? HitPart::Text : HitPart::Picture };
    return { item, HitPart::Right };
}

NodeHandle ucTreeView::HitTest(int x, int y, bool FullRowHit) const
{
    const Hit hit = hitAt(QPoint(x, y));
    if (!hit.item)
        return 0;
    // Only the picture, text and check box count as on the node; with FullRowHit the indent and
    // the space to the right also return the node.
    const bool onNode = hit.part == HitPart::Picture || hit.part == HitPart::Text || hit.part == HitPart::CheckBox;
    return FullRowHit || onNode ? handleOf(hit.item) : 0;
}

void ucTreeView::SetInsertionMark(NodeHandle hNode, bool InsertAfter)
{
    if (!m_tree)
        return;
    TreePaintContext& paint = m_tree->paintContext();
    // A handle that is not live clears the mark instead of setting it; the viewport repaint shows
    // the change.
    paint.markNode = liveItem(hNode) ? hNode : 0;
    paint.markAfter = InsertAfter;
    m_tree->viewport()->update();
}

void ucTreeView::SetHilitedNode(NodeHandle node)
{
    // Only one node at a time is tracked through m_hilited, and the previous one is cleared first;
    // setNodeHilited changes the role without updating m_hilited.
    if (QTreeWidgetItem* previous = liveItem(m_hilited))
        previous->setData(0, TreeItemRole::Hilited, false);
    QTreeWidgetItem* item = liveItem(node);
    m_hilited = item ? node : 0;
    if (item)
        item->setData(0, TreeItemRole::Hilited, true);
}

// --- node properties ---

NodeHandle ucTreeView::SelectedNode() const
{
    return m_tree ? handleOf(m_tree->currentItem()) : 0;
}

void ucTreeView::setSelectedNode(NodeHandle node)
{
    if (QTreeWidgetItem* item = liveItem(node))
        m_tree->setCurrentItem(item);
}

QString ucTreeView::NodeText(NodeHandle node) const
{
    const QTreeWidgetItem* item = liveItem(node);
    return item ? item->text(0) : QString();
}

void ucTreeView::setNodeText(NodeHandle node, const QString& text)
{
    if (QTreeWidgetItem* item = liveItem(node))
        item->setText(0, text);
}

int ucTreeView::NodeImage(NodeHandle node) const
{
    const QTreeWidgetItem* item = liveItem(node);
    // A missing node or a stored index beyond the current image count both read as -1.
    const int stored = item ? item->data(0, TreeItemRole::Image).toInt() : -1;
    return stored >= 0 && stored < ImageCount() ? stored : -1;
}

void ucTreeView::setNodeImage(NodeHandle node, int index)
{
    if (QTreeWidgetItem* item = liveItem(node))
        item->setData(0, TreeItemRole::Image, storedImageIndex(index));
}

int ucTreeView::NodeSelectedImage(NodeHandle node) const
{
    const QTreeWidgetItem* item = liveItem(node);
    const int stored = item ? item->data(0, TreeItemRole::SelectedImage).toInt() : -1;
    return stored >= 0 && stored < ImageCount() ? stored : -1;
}

void ucTreeView::setNodeSelectedImage(NodeHandle node, int index)
{
    if (QTreeWidgetItem* item = liveItem(node))
        item->setData(0, TreeItemRole::SelectedImage, storedImageIndex(index));
}

bool ucTreeView::NodeBold(NodeHandle node) const
{
    const QTreeWidgetItem* item = liveItem(node);
    return item && item->font(0).bold();
}

void ucTreeView::setNodeBold(NodeHandle node, bool value)
{
    if (QTreeWidgetItem* item = liveItem(node)) {
        QFont font = item->font(0);
        font.setBold(value);
        item->setFont(0, font);
    }
}

bool ucTreeView::NodeGhosted(NodeHandle node) const
{
    const QTreeWidgetItem* item = liveItem(node);
    return item && item->data(0, TreeItemRole::Ghosted).toBool();
}

void ucTreeView::setNodeGhosted(NodeHandle node, bool value)
{
    if (QTreeWidgetItem* item = liveItem(node))
        item->setData(0, TreeItemRole::Ghosted, value);
}

bool ucTreeView::NodeHilited(NodeHandle node) const
{
    const QTreeWidgetItem* item = liveItem(node);
    return item && item->data(0, TreeItemRole::Hilited).toBool();
}

void ucTreeView::setNodeHilited(NodeHandle node, bool value)
{
    if (QTreeWidgetItem* item = liveItem(node))
        item->setData(0, TreeItemRole::Hilited, value);
}

bool ucTreeView::NodePlusMinusButton(NodeHandle node) const
{
    const QTreeWidgetItem* item = liveItem(node);
    if (!item)
        return false;
    // ShowIndicator always shows the button; DontShowIndicatorWhenChildless, which AddNode uses,
    // shows it only while the node has children; DontShowIndicator, which the setter uses for
    // false, never shows it.
    return item->childIndicatorPolicy() == QTreeWidgetItem::ShowIndicator
        || (item->childIndicatorPolicy() == QTreeWidgetItem::DontShowIndicatorWhenChildless && item->childCount() > 0);
}

void ucTreeView::setNodePlusMinusButton(NodeHandle node, bool value)
{
    if (QTreeWidgetItem* item = liveItem(node))
        item->setChildIndicatorPolicy(value ? QTreeWidgetItem::ShowIndicator : QTreeWidgetItem::DontShowIndicator);
}

// --- relatives ---

NodeHandle ucTreeView::NodeRoot() const
{
    // The first top-level item, or 0 for an empty tree.
    return m_tree ? handleOf(m_tree->topLevelItem(0)) : 0;
}

NodeHandle ucTreeView::NodeParent(NodeHandle node) const
{
    const QTreeWidgetItem* item = liveItem(node);
    return item ? handleOf(item->parent()) : 0;
}

NodeHandle ucTreeView::NodeChild(NodeHandle node) const
{
    const QTreeWidgetItem* item = liveItem(node);
    return item ? handleOf(item->child(0)) : 0;
}

NodeHandle ucTreeView::NodeFirstVisible() const
{
    // The node whose row covers the viewport's top-left point.
    return m_tree ? handleOf(m_tree->itemAt(0, 0)) : 0;
}

NodeHandle ucTreeView::NodeLastVisible() const
{
    if (!m_tree)
        return 0;
    const int step = m_tree->oneRowHeight();
    // Scans upward from one row height above the viewport's bottom, one row at a time at x = 0,
    // and takes the first row that holds a node. For example, a height of 100 with rows of 20
    // tries y = 80, 60, 40, 20 and 0.
    for (int y = m_tree->viewport()->height() - step; y >= 0; y -= step)
        if (const QTreeWidgetItem* item = m_tree->itemAt(0, y))
            return handleOf(item);
    return 0;
}

NodeHandle ucTreeView::NodePrevious(NodeHandle node) const
{
    QTreeWidgetItem* item = liveItem(node);
    // itemAbove and itemBelow follow display order, so children of collapsed nodes are skipped.
    return item ? handleOf(m_tree->itemAbove(item)) : 0;
}

NodeHandle ucTreeView::NodeNext(NodeHandle node) const
{
    QTreeWidgetItem* item = liveItem(node);
    return item ? handleOf(m_tree->itemBelow(item)) : 0;
}

NodeHandle ucTreeView::NodeFirstSibling(NodeHandle node) const
{
    // Without a tree window the handle is returned unchanged rather than 0.
    if (!m_tree)
        return node;
    QTreeWidgetItem* item = liveItem(node);
    return item ? handleOf(ParentOrRoot(m_tree, item)->child(0)) : 0;
}

NodeHandle ucTreeView::NodeLastSibling(NodeHandle node) const
{
    if (!m_tree)
        return node;
    QTreeWidgetItem* item = liveItem(node);
    if (!item)
        return 0;
    const QTreeWidgetItem* parent = ParentOrRoot(m_tree, item);
    // The count is at least 1 because the item is a child of this parent.
    return handleOf(parent->child(parent->childCount() - 1));
}

NodeHandle ucTreeView::NodePreviousSibling(NodeHandle node) const
{
    QTreeWidgetItem* item = liveItem(node);
    if (!item)
        return 0;
    const QTreeWidgetItem* parent = ParentOrRoot(m_tree, item);
    // For the first child the index becomes -1; child() then returns null, and the result is 0.
    // The same happens past the last child in NodeNextSibling.
    return handleOf(parent->child(parent->indexOfChild(item) - 1));
}

NodeHandle ucTreeView::NodeNextSibling(NodeHandle node) const
{
    QTreeWidgetItem* item = liveItem(node);
    if (!item)
        return 0;
    const QTreeWidgetItem* parent = ParentOrRoot(m_tree, item);
    return handleOf(parent->child(parent->indexOfChild(item) + 1));
}

bool ucTreeView::NodeVisible(NodeHandle hNode, bool OnlyText) const
{
    QTreeWidgetItem* item = liveItem(hNode);
    if (!item)
        return false;
    // With OnlyText only the text's rectangle is tested; otherwise the row counts from the
    // viewport's left edge. Either way the node counts as visible only when the whole area lies
    // inside the viewport.
    QRect area = m_tree->visualItemRect(item);
    if (OnlyText) {
        area = m_tree->partRect(QStyle::SE_ItemViewItemText, item);
    } else {
        area.setLeft(0);
    }
    return !area.isEmpty() && m_tree->viewport()->rect().contains(area);
}

bool ucTreeView::NodeExpanded(NodeHandle node) const
{
    const QTreeWidgetItem* item = liveItem(node);
    return item && item->isExpanded();
}

bool ucTreeView::NodeExpandedOnce(NodeHandle node) const
{
    const QTreeWidgetItem* item = liveItem(node);
    // Reads the ExpandedOnce role; nothing in this file sets it.
    return item && item->data(0, TreeItemRole::ExpandedOnce).toBool();
}

int ucTreeView::NodeCount() const
{
    // Counts every live node at all levels, because each node has one entry in m_items.
    return m_tree ? static_cast<int>(m_items.size()) : 0;
}

int ucTreeView::NodeChildren(NodeHandle node) const
{
    const QTreeWidgetItem* item = liveItem(node);
    return item ? item->childCount() : 0;
}

std::optional<QString> ucTreeView::NodeFullPath(NodeHandle hNode, const QString& PathSeparator) const
{
    const QTreeWidgetItem* item = liveItem(hNode);
    if (!item)
        return std::nullopt;
    QStringList texts;
    // Texts are collected from the node up and prepended, so the path runs from the top level
    // down. For example, nodes "A", "B" and "C" joined with "\" give "A\B\C".
    for (; item; item = item->parent())
        texts.prepend(item->text(0));
    return texts.join(PathSeparator);
}

int ucTreeView::NodeLevel(NodeHandle node) const
{
    int level = 0;
    // A top-level node is level 1, and a missing node gives 0.
    for (const QTreeWidgetItem* item = liveItem(node); item; item = item->parent())
        ++level;
    return level;
}
