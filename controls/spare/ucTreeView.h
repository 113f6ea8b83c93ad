#pragma once
// Tree view control: a tree window of nodes with text, two pictures, a key and a tag,
// check boxes, label editing and drag and drop between tree views.
//
// Nodes are named by handles that come from one counter and are never given out twice,
// so a handle kept after its node went away names nothing: every member refuses it as
// it refuses 0. Node texts keep every Unicode character at any length. Positions are
// those of the events, never read back from the pointer. The drag marker another tree
// reads is checked to name a tree view alive in this process and a node alive in it.
//
// Until the host calls Initialize there is no tree window, and every member that needs
// it does nothing and answers 0, false or the empty text.
#include "controls/common/OleColor.h"
#include "controls/spare/TreeImageList.h"
#include "controls/spare/TreeNodeTable.h"
#include "controls/spare/TreeWindowHost.h"

#include <QFont>
#include <QHash>
#include <QImage>
#include <QMimeData>
#include <QWidget>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

class QTreeWidgetItem;
class TreeWindow;
class mIOIPAOTreeView;
class QDragMoveEvent;
class QDropEvent;
class QKeyEvent;
class QMouseEvent;

class ucTreeView : public QWidget, private TreeWindowHost {
    Q_OBJECT

public:
    enum Relation : std::int32_t { LastChild = 0, FirstChild = 1, Sorted = 2, Next = 3, Previous = 4 };
    // Drop effects as the drag-and-drop events pass them.
    static constexpr std::int32_t EffectNone = 0;
    static constexpr std::int32_t EffectCopy = 1;
    static constexpr std::int32_t EffectMove = 2;
    static constexpr std::chrono::milliseconds AutoExpandDelay { 1000 };
    // The State of OLEDragOver.
    static constexpr std::int16_t DragEnter = 0;
    static constexpr std::int16_t DragOverState = 2;

    explicit ucTreeView(QWidget* parent = nullptr);
    ~ucTreeView() override;

    // --- window ---
    bool Initialize();
    // Tears the tree window down; the control cannot be initialised again.
    void Matikan_Tree();
    // The number other trees find this one by in a drag marker; 0 without a tree window.
    std::uint64_t hwnd() const;
    TreeWindow* treeWindow() const { return m_tree; }

    std::int32_t BorderStyle() const;
    void setBorderStyle(std::int32_t value);
    OvColor BackColor() const;
    void setBackColor(OvColor value);
    OvColor ForeColor() const;
    void setForeColor(OvColor value);
    OvColor LineColor() const;
    void setLineColor(OvColor value);
    OvColor InsertMarkColor() const;
    void setInsertMarkColor(OvColor value);
    QFont Font() const { return m_font; }
    void setFont(const QFont& font);
    std::int32_t ItemHeight() const;
    void setItemHeight(std::int32_t pixels);
    std::int32_t ItemIndent() const;
    void setItemIndent(std::int32_t pixels);

    bool CheckBoxes() const { return m_checkBoxes; }
    void setCheckBoxes(bool value);
    bool FullRowSelect() const { return m_fullRowSelect; }
    void setFullRowSelect(bool value);
    bool HasButtons() const { return m_hasButtons; }
    void setHasButtons(bool value);
    bool HasLines() const { return m_hasLines; }
    void setHasLines(bool value);
    bool HasRootLines() const { return m_hasRootLines; }
    void setHasRootLines(bool value);
    bool HideSelection() const { return m_hideSelection; }
    void setHideSelection(bool value);
    bool LabelEdit() const { return m_labelEdit; }
    void setLabelEdit(bool value);
    bool SingleExpand() const { return m_singleExpand; }
    void setSingleExpand(bool value);
    bool TrackSelect() const { return m_trackSelect; }
    void setTrackSelect(bool value);

    bool OLEDragAutoExpand() const { return m_dragAutoExpand; }
    void setOLEDragAutoExpand(bool value) { m_dragAutoExpand = value; }
    std::int32_t OLEDragInsertStyle() const { return m_dragInsertStyle; }
    void setOLEDragInsertStyle(std::int32_t value) { m_dragInsertStyle = value; }
    // 1 lets the user drag nodes out of the tree; 0 and -1 do not.
    std::int32_t OLEDragMode() const { return m_dragMode; }
    void setOLEDragMode(std::int32_t value);
    // 1 lets the tree take drops (manual), 0 takes none.
    std::int32_t OLEDropMode() const { return m_dropMode; }
    void setOLEDropMode(std::int32_t value);

    static bool OLEIsMyFormat(const QMimeData* data);
    // The tree and the node a drag of a tree view carries; both outputs stay as they were
    // when the marker does not name a live node of a live tree view of this process.
    bool OLEGetDragInfo(const QMimeData* data, ucTreeView*& hWndTreeView, NodeHandle& hNodeDrag) const;
    void OLEGetDropInfo(NodeHandle& hNodeDrop, bool& InsertAfter) const;

    // The navigation keys (Page Up, Page Down, End, Home and the arrows) go to the tree
    // window, ahead of any shortcut of the host; true when the key was one of them.
    bool TranslateAccelerator(const QKeyEvent& event);

    // Time source of the drag's auto-expand; the system's steady clock unless a test sets one.
    void setClock(std::function<std::chrono::milliseconds()> clock) { m_clock = std::move(clock); }

    // --- nodes ---
    bool InitializeImageList(int ImageWidth, int ImageHeight);
    int AddBitmap(const QImage& hBitmap, std::int32_t MaskColor);
    int AddIcon(const QImage& hIcon);
    int ImageCount() const { return m_images ? m_images->count() : 0; }
    const TreeImageList* imageList() const { return m_images.get(); }
    void SetRedrawMode(bool Enable);
    NodeHandle AddNode(NodeHandle hRelative, std::int32_t Relation, const QString& key, const QString& text, int Image = -1,
        int SelectedImage = -1, bool PlusButton = false, const QString& tag = QString());
    void Clear();
    void HoldDeletePostProcess(bool hOld);
    bool DeleteNode(NodeHandle hNode);
    bool IsValidKey(const QString& key) const;
    // Nothing for a key no node has.
    std::optional<NodeHandle> GetKeyNode(const QString& key) const;
    QString GetNodeKey(NodeHandle node) const;
    bool StartLabelEdit(NodeHandle node);
    void EndLabelEdit(bool Cancel);
    void EnsureVisible(NodeHandle node);
    void Expand(NodeHandle hNode, bool ExpandChildren = false);
    void Collapse(NodeHandle hNode, bool CollapseChildren = false);
    void SortChildren(NodeHandle hNode, bool SortAllLevels = false);
    bool IsSiblingChecked(NodeHandle node) const;
    bool IsChildCheckedAll(NodeHandle node) const;
    void CheckParent(NodeHandle hNode, bool New_NodeChecked);
    void CheckChildren(NodeHandle hNode, bool New_NodeChecked);
    // The node at x, y of the tree window's client area (pixels): on its picture, text or
    // check box, or anywhere on its row with FullRowHit.
    NodeHandle HitTest(int x, int y, bool FullRowHit) const;
    void SetInsertionMark(NodeHandle hNode, bool InsertAfter);
    void SetHilitedNode(NodeHandle node);
    void Scroll(std::int32_t Direction);
    NodeHandle SelectedNode() const;
    void setSelectedNode(NodeHandle node);
    QString NodeText(NodeHandle node) const;
    void setNodeText(NodeHandle node, const QString& text);
    int NodeImage(NodeHandle node) const;
    void setNodeImage(NodeHandle node, int index);
    int NodeSelectedImage(NodeHandle node) const;
    void setNodeSelectedImage(NodeHandle node, int index);
    bool NodeBold(NodeHandle node) const;
    void setNodeBold(NodeHandle node, bool value);
    bool NodeGhosted(NodeHandle node) const;
    void setNodeGhosted(NodeHandle node, bool value);
    bool NodeHilited(NodeHandle node) const;
    void setNodeHilited(NodeHandle node, bool value);
    bool NodePlusMinusButton(NodeHandle node) const;
    void setNodePlusMinusButton(NodeHandle node, bool value);
    bool NodeChecked(NodeHandle node) const;
    void setNodeChecked(NodeHandle node, bool value);
    QString NodeTag(NodeHandle node) const;
    void setNodeTag(NodeHandle node, const QString& text);
    NodeHandle NodeRoot() const;
    NodeHandle NodeParent(NodeHandle node) const;
    NodeHandle NodeChild(NodeHandle node) const;
    NodeHandle NodeFirstVisible() const;
    NodeHandle NodeLastVisible() const;
    NodeHandle NodePrevious(NodeHandle node) const;
    NodeHandle NodeNext(NodeHandle node) const;
    NodeHandle NodeFirstSibling(NodeHandle node) const;
    NodeHandle NodeLastSibling(NodeHandle node) const;
    NodeHandle NodePreviousSibling(NodeHandle node) const;
    NodeHandle NodeNextSibling(NodeHandle node) const;
    bool NodeVisible(NodeHandle hNode, bool OnlyText) const;
    bool NodeExpanded(NodeHandle node) const;
    bool NodeExpandedOnce(NodeHandle node) const;
    int NodeCount() const;
    int NodeChildren(NodeHandle node) const;
    // Nothing for node 0 or a node the tree does not have.
    std::optional<QString> NodeFullPath(NodeHandle hNode, const QString& PathSeparator) const;
    int NodeLevel(NodeHandle node) const;

    // The node table, for the host's own bookkeeping checks.
    const TreeNodeTable& nodeTable() const { return m_nodes; }
    // The node a tree item stands for; 0 for none.
    NodeHandle handleOf(const QTreeWidgetItem* item) const;
    QTreeWidgetItem* itemOf(NodeHandle node) const;

signals:
    void Click();
    void NodeClick(NodeHandle hNode);
    void NodeCheck(NodeHandle hNode);
    void NodeDblClick(NodeHandle hNode);
    void SelectionChanged();
    void BeforeExpand(NodeHandle hNode, bool ExpandedOnce);
    void AfterExpand(NodeHandle hNode, bool ExpandedOnce);
    void AfterCollapse(NodeHandle hNode);
    void BeforeLabelEdit(NodeHandle hNode, bool& Cancel);
    void AfterLabelEdit(NodeHandle hNode, bool& Cancel, QString& NewString);
    void KeyDown(std::int16_t KeyCode, std::int16_t Shift);
    void KeyPress(std::int16_t KeyAscii);
    void KeyUp(std::int16_t KeyCode, std::int16_t Shift);
    void MouseDown(std::int16_t Button, std::int16_t Shift, int x, int y);
    void MouseMove(std::int16_t Button, std::int16_t Shift, int x, int y);
    void MouseUp(std::int16_t Button, std::int16_t Shift, int x, int y);
    void MouseEnter();
    void MouseLeave();
    void Resize();
    void OLEStartDrag(QMimeData* Data, std::int32_t& AllowedEffects);
    void OLEGiveFeedback(std::int32_t Effect, bool& DefaultCursors);
    void OLEDragOver(const QMimeData* Data, std::int32_t& Effect, std::int16_t Button, std::int16_t Shift, int x, int y, std::int16_t State);
    void OLEDragDrop(const QMimeData* Data, std::int32_t& Effect, std::int16_t Button, std::int16_t Shift, int x, int y);
    void OLECompleteDrag(std::int32_t Effect);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    void treeKeyPress(QKeyEvent* event) override;
    void treeKeyRelease(QKeyEvent* event) override;
    void treeMousePress(QMouseEvent* event) override;
    void treeMouseRelease(QMouseEvent* event) override;
    void treeMouseMove(QMouseEvent* event) override;
    bool treeMouseDoubleClick(QMouseEvent* event) override;
    void treeMouseLeave() override;
    void treeExpanding(QTreeWidgetItem* item) override;
    void treeStartDrag() override;
    void treeDragEnter(QDragMoveEvent* event) override;
    void treeDragMove(QDragMoveEvent* event) override;
    void treeDragLeave() override;
    void treeDrop(QDropEvent* event) override;
    bool treeLabelEditStarting(QTreeWidgetItem* item, std::optional<QPoint> clickedAt) override;
    void treeLabelEditEnded(QTreeWidgetItem* item, const std::optional<QString>& NewText) override;

    enum class HitPart { None, Indent, Button, CheckBox, Picture, Text, Right };
    struct Hit {
        QTreeWidgetItem* item = nullptr;
        HitPart part = HitPart::None;
    };

    Hit hitAt(QPoint point) const;
    QTreeWidgetItem* liveItem(NodeHandle node) const;
    TreeNodeTable::Record* recordOf(NodeHandle node);
    const TreeNodeTable::Record* recordOf(NodeHandle node) const;
    int numberOf(const QTreeWidgetItem* item) const;
    void forgetSubtree(QTreeWidgetItem* item);
    void compactNodes();
    void applyPalette();
    void applyStyle();
    void setStyleFlag(bool& flag, bool value);
    static QHash<std::uint64_t, ucTreeView*>& liveTrees();
    // Expanding or collapsing in code raises no expand events.
    struct QuietExpansion {
        explicit QuietExpansion(bool& flag) : m_flag(flag), m_was(flag) { m_flag = true; }
        ~QuietExpansion() { m_flag = m_was; }
        bool& m_flag;
        bool m_was;
    };
    void toggleCheck(QTreeWidgetItem* item);
    void setCheckState(QTreeWidgetItem* item, bool checked);
    bool isChecked(const QTreeWidgetItem* item) const;
    int storedImageIndex(int index) const;
    void expandAll(QTreeWidgetItem* item, bool expand);
    void sortLevel(QTreeWidgetItem* parent, bool allLevels);
    void onCurrentChanged();
    void onExpanded(QTreeWidgetItem* item);
    void onCollapsed(QTreeWidgetItem* item);
    void showMark();
    void hideMark();
    void dragOver(QDragMoveEvent* event, std::int16_t state);
    std::chrono::milliseconds now() const;

    TreeWindow* m_tree = nullptr;
    std::unique_ptr<mIOIPAOTreeView> m_hook;
    bool m_initialised = false;
    std::uint64_t m_windowNumber = 0;

    bool m_checkBoxes = false;
    bool m_fullRowSelect = false;
    bool m_hasButtons = false;
    bool m_hasLines = false;
    bool m_hasRootLines = false;
    bool m_hideSelection = false;
    bool m_labelEdit = false;
    bool m_singleExpand = false;
    bool m_trackSelect = false;
    std::int32_t m_dragMode = -1;
    std::int32_t m_dropMode = 0;
    bool m_dragAutoExpand = false;
    std::int32_t m_dragInsertStyle = 0;
    QFont m_font;
    OvColor m_backColor = 0;
    OvColor m_foreColor = 0;
    OvColor m_lineColor = 0;
    OvColor m_insertMarkColor = 0;
    std::int32_t m_itemHeight = 0;

    TreeNodeTable m_nodes;
    QHash<NodeHandle, QTreeWidgetItem*> m_items;
    NodeHandle m_lastHandle = 0;
    bool m_holdCompaction = false;
    bool m_quietExpansion = false;
    std::unique_ptr<TreeImageList> m_images;

    bool m_clickFlag = false;
    bool m_pointerInside = false;
    QPoint m_lastPosition { -1, -1 };

    NodeHandle m_dragNode = 0;
    NodeHandle m_dropTarget = 0;
    bool m_insertAfter = false;
    bool m_insertAfterShown = false;
    std::chrono::milliseconds m_dropTargetSince { 0 };
    NodeHandle m_hilited = 0;
    std::function<std::chrono::milliseconds()> m_clock;
};
