// Tree view events: their order for clicks, keys, check boxes, expansion and label edits;
// positions taken from the events; the navigation keys kept from the host's shortcuts;
// the drag's auto-expand on an injected clock; and the drag marker tied to live trees of
// this process.
#include "controls/spare/TreeDragMarker.h"
#include "tests/controls/spare/TreeTestSupport.h"

#include <QDragMoveEvent>
#include <QLineEdit>
#include <QShortcut>
#include <functional>
#include <gtest/gtest.h>

using namespace sparetest;

namespace {

struct OrderCase {
    const char* name;
    // Acts on the host after the log exists; expected is the full event list in order.
    std::function<void(TreeHost&)> act;
    std::vector<std::string> expected;
};

class ucTreeViewEventOrder : public testing::TestWithParam<OrderCase> { };

// Nodes: "one" (with check box), "two" with the child "two.a", "three"; "one" selected.
TEST_P(ucTreeViewEventOrder, RaisesTheEventsInTheirOrder)
{
    TreeHost host;
    // Check boxes, buttons, lines, root lines and label editing are all on, so every kind of event
    // can occur.
    host.tree->setCheckBoxes(true);
    host.tree->setHasButtons(true);
    host.tree->setHasLines(true);
    host.tree->setHasRootLines(true);
    host.tree->setLabelEdit(true);
    host.add(QStringLiteral("one"));
    const NodeHandle two = host.add(QStringLiteral("two"));
    host.add(QStringLiteral("two.a"), two);
    host.add(QStringLiteral("three"));
    host.show();
    // This first selection happens before the log exists, so its events are not in the expected
    // lists.
    host.tree->setSelectedNode(host.nodes["one"]);
    TreeEventLog log(*host.tree);
    GetParam().act(host);
    EXPECT_EQ(log.events, GetParam().expected);
}

QPoint CheckBoxOf(TreeHost& host, const char* text)
{
    const QRect row = host.tree->treeWindow()->visualItemRect(host.tree->itemOf(host.nodes[text]));
    // 10 pixels into the row is where these tests reach the check box; TextOf uses 36 pixels, past
    // it, on the text.
    return QPoint(row.left() + 10, row.center().y());
}

QPoint TextOf(TreeHost& host, const char* text)
{
    const QRect row = host.tree->treeWindow()->visualItemRect(host.tree->itemOf(host.nodes[text]));
    return QPoint(row.left() + 36, row.center().y());
}

// A press and release, then the second press as the window system reports it, and its release.
void DoubleClick(QWidget* widget, QPoint at)
{
    QTest::mouseClick(widget, Qt::LeftButton, {}, at);
    // The second press is sent as a MouseButtonDblClick event, as the window system reports it,
    // instead of a second plain press.
    QMouseEvent second(QEvent::MouseButtonDblClick, at, widget->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, {});
    QCoreApplication::sendEvent(widget, &second);
    QTest::mouseRelease(widget, Qt::LeftButton, {}, at);
}

// A move with no button held, wherever earlier tests left the test library's buttons.
void MoveTo(QWidget* widget, QPoint at)
{
    // QTest remembers buttons across calls, so the move is built by hand with no button held.
    QMouseEvent move(QEvent::MouseMove, at, widget->mapToGlobal(at), Qt::NoButton, Qt::NoButton, {});
    QCoreApplication::sendEvent(widget, &move);
}

// A click that changes the selection raises NodeClick and SelectionChanged before MouseDown,
// NodeClick again after it, and Click last; a right click on the selected node changes no
// selection, and a check box raises NodeCheck instead of NodeClick. A double-click on text raises
// NodeDblClick, then BeforeExpand and AfterExpand, then a further NodeClick. Space raises
// NodeCheck between KeyDown and KeyPress; Down moves the selection before KeyDown.
INSTANTIATE_TEST_SUITE_P(Input, ucTreeViewEventOrder,
    testing::Values(
        OrderCase { "ClickOnAnotherNodesText",
            [](TreeHost& h) { QTest::mouseClick(h.viewport(), Qt::LeftButton, {}, TextOf(h, "three")); },
            { "NodeClick three", "SelectionChanged", "MouseDown 1", "NodeClick three", "MouseUp 1", "Click" } },
        OrderCase { "SelectionAfterAClickRaisesNoNodeClick",
            [](TreeHost& h) {
                QTest::mouseClick(h.viewport(), Qt::LeftButton, {}, TextOf(h, "three"));
                // Of the two selections made in code after the click, the first raises only
                // SelectionChanged and the second raises NodeClick, then SelectionChanged.
                h.tree->setSelectedNode(h.nodes["two"]);
                h.tree->setSelectedNode(h.nodes["one"]);
            },
            { "NodeClick three", "SelectionChanged", "MouseDown 1", "NodeClick three", "MouseUp 1", "Click", "SelectionChanged",
                "NodeClick one", "SelectionChanged" } },
        OrderCase { "RightClickOnTheSelectedNode",
            [](TreeHost& h) { QTest::mouseClick(h.viewport(), Qt::RightButton, {}, TextOf(h, "one")); },
            { "MouseDown 2", "NodeClick one", "MouseUp 2", "Click" } },
        OrderCase { "ClickOnACheckBox",
            [](TreeHost& h) { QTest::mouseClick(h.viewport(), Qt::LeftButton, {}, CheckBoxOf(h, "one")); },
            { "MouseDown 1", "NodeCheck one", "MouseUp 1", "Click" } },
        OrderCase { "DoubleClickOnACheckBoxNeitherExpandsNorRaisesDblClick",
            [](TreeHost& h) {
                // On a check box the double-click event yields only a second MouseUp and Click: no
                // NodeCheck, no NodeDblClick and no expansion.
                DoubleClick(h.viewport(), CheckBoxOf(h, "two"));
                EXPECT_FALSE(h.tree->NodeExpanded(h.nodes["two"]));
            },
            { "NodeClick two", "SelectionChanged", "MouseDown 1", "NodeCheck two", "MouseUp 1", "Click", "MouseUp 1", "Click" } },
        OrderCase { "DoubleClickOnATextExpands",
            [](TreeHost& h) { DoubleClick(h.viewport(), TextOf(h, "two")); },
            { "NodeClick two", "SelectionChanged", "MouseDown 1", "NodeClick two", "MouseUp 1", "Click", "NodeDblClick two",
                "BeforeExpand two", "AfterExpand two once", "NodeClick two", "MouseUp 1", "Click" } },
        OrderCase { "SpaceChecksBeforeTheKeyPress",
            [](TreeHost& h) { QTest::keyClick(h.tree->treeWindow(), Qt::Key_Space); },
            { "KeyDown 32", "NodeCheck one", "KeyPress 32", "KeyUp 32" } },
        OrderCase { "DownMovesTheSelection",
            [](TreeHost& h) { QTest::keyClick(h.tree->treeWindow(), Qt::Key_Down); },
            { "NodeClick two", "SelectionChanged", "KeyDown 40", "KeyUp 40" } },
        OrderCase { "ExpandTwiceAndCollapse",
            [](TreeHost& h) {
                // The expected key codes are 39 for Right and 37 for Left. The "once" flag on
                // BeforeExpand is set only when the node has been opened before, while every
                // AfterExpand here carries it; expansion and collapse events both come before
                // KeyDown.
                h.tree->setSelectedNode(h.nodes["two"]);
                for (Qt::Key key : { Qt::Key_Right, Qt::Key_Left, Qt::Key_Right })
                    QTest::keyClick(h.tree->treeWindow(), key);
            },
            { "NodeClick two", "SelectionChanged", "BeforeExpand two", "AfterExpand two once", "KeyDown 39", "KeyUp 39",
                "AfterCollapse two", "KeyDown 37", "KeyUp 37", "BeforeExpand two once", "AfterExpand two once", "KeyDown 39",
                "KeyUp 39" } },
        OrderCase { "ExpandingInCodeRaisesNothing",
            [](TreeHost& h) {
                // Expand and Collapse called in code raise no event but still mark the node as
                // expanded once.
                h.tree->Expand(h.nodes["two"], true);
                h.tree->Collapse(h.nodes["two"]);
                EXPECT_TRUE(h.tree->NodeExpandedOnce(h.nodes["two"]));
            },
            {} },
        OrderCase { "MovesToTheSamePlaceRaiseOneMouseMove",
            [](TreeHost& h) {
                // The first move raises MouseEnter, a move to the same point raises nothing, and
                // button 0 means none is held.
                for (QPoint at : { QPoint(40, 5), QPoint(40, 5), QPoint(41, 5) })
                    MoveTo(h.viewport(), at);
            },
            { "MouseEnter", "MouseMove 0 40,5", "MouseMove 0 41,5" } }),
    [](const testing::TestParamInfo<OrderCase>& info) { return info.param.name; });

// The expected events are the nodes BeforeExpand named, each with its state at that moment.
class ucTreeViewBeforeExpand : public testing::TestWithParam<OrderCase> { };

// Nodes: "one", "two" with the child "two.a", which has the child "two.a.i"; "two" selected.
TEST_P(ucTreeViewBeforeExpand, FindsTheNodeStillClosed)
{
    TreeHost host;
    host.tree->setHasButtons(true);
    host.tree->setHasLines(true);
    host.tree->setHasRootLines(true);
    host.add(QStringLiteral("one"));
    const NodeHandle two = host.add(QStringLiteral("two"));
    host.add(QStringLiteral("two.a.i"), host.add(QStringLiteral("two.a"), two));
    host.show();
    host.tree->setSelectedNode(two);
    std::vector<std::string> seen;
    // The handler reads the node's state as BeforeExpand arrives, and that state must still be
    // closed.
    QObject::connect(host.tree, &ucTreeView::BeforeExpand, [&](NodeHandle node, bool) {
        seen.push_back(host.tree->NodeText(node).toStdString() + (host.tree->NodeExpanded(node) ? " open" : " closed"));
    });
    GetParam().act(host);
    EXPECT_EQ(seen, GetParam().expected);
    // Every way of opening leaves "two" open.
    EXPECT_TRUE(host.tree->NodeExpanded(two));
}

INSTANTIATE_TEST_SUITE_P(UserOpenings, ucTreeViewBeforeExpand,
    testing::Values(
        OrderCase { "ClickOnTheButton",
            [](TreeHost& h) {
                const QRect cell = h.tree->treeWindow()->buttonCell(h.tree->itemOf(h.nodes["two"]));
                // A failed ASSERT inside the lambda ends only the lambda; the test body still
                // checks its results.
                ASSERT_FALSE(cell.isEmpty());
                QTest::mouseClick(h.viewport(), Qt::LeftButton, {}, cell.center());
            },
            { "two closed" } },
        OrderCase { "DoubleClickOnTheText",
            [](TreeHost& h) {
                const QRect row = h.tree->treeWindow()->visualItemRect(h.tree->itemOf(h.nodes["two"]));
                DoubleClick(h.viewport(), QPoint(row.left() + 6, row.center().y()));
            },
            { "two closed" } },
        OrderCase { "Right", [](TreeHost& h) { QTest::keyClick(h.tree->treeWindow(), Qt::Key_Right); }, { "two closed" } },
        OrderCase { "Plus",
            [](TreeHost& h) { QTest::keyClick(h.tree->treeWindow(), Qt::Key_Plus, Qt::KeypadModifier); }, { "two closed" } },
        OrderCase { "AsteriskOpensEveryLevel",
            [](TreeHost& h) {
                // The asterisk opens every level below the selected node, parent before child,
                // with a BeforeExpand for "two" and for "two.a"; "two.a.i" has no child and is not
                // named.
                QTest::keyClick(h.tree->treeWindow(), Qt::Key_Asterisk);
                EXPECT_TRUE(h.tree->NodeExpanded(h.nodes["two.a"]));
            },
            { "two closed", "two.a closed" } }),
    [](const testing::TestParamInfo<OrderCase>& info) { return info.param.name; });

TEST(ucTreeView, ButtonClicksAndLeftCloseWhatTheUserOpened)
{
    TreeHost host;
    host.tree->setHasButtons(true);
    host.tree->setHasLines(true);
    host.tree->setHasRootLines(true);
    const NodeHandle parent = host.add(QStringLiteral("parent"));
    const NodeHandle child = host.add(QStringLiteral("child"), parent);
    host.show();
    const QPoint button = host.tree->treeWindow()->buttonCell(host.tree->itemOf(parent)).center();
    QTest::mouseClick(host.viewport(), Qt::LeftButton, {}, button);
    // The button opens the node, and a second click on it closes it again.
    ASSERT_TRUE(host.tree->NodeExpanded(parent));
    QTest::mouseClick(host.viewport(), Qt::LeftButton, {}, button);
    EXPECT_FALSE(host.tree->NodeExpanded(parent));
    // Right opens, Right again goes down to the first child, Left goes back up, Left closes.
    host.tree->setSelectedNode(parent);
    QTest::keyClick(host.tree->treeWindow(), Qt::Key_Right);
    // Right on an open node moves the selection to its first child.
    QTest::keyClick(host.tree->treeWindow(), Qt::Key_Right);
    EXPECT_EQ(host.tree->SelectedNode(), child);
    QTest::keyClick(host.tree->treeWindow(), Qt::Key_Left);
    // Left on a child moves up without closing the parent; a second Left on the open parent closes
    // it.
    EXPECT_EQ(host.tree->SelectedNode(), parent);
    EXPECT_TRUE(host.tree->NodeExpanded(parent));
    QTest::keyClick(host.tree->treeWindow(), Qt::Key_Left);
    EXPECT_FALSE(host.tree->NodeExpanded(parent));
}

struct EditCase {
    const char* name;
    Qt::Key endKey;
    bool handlerCancels;
    // The expected AfterLabelEdit line, or "taken" for one carrying the typed text unchanged.
    std::string event;
    // The node text afterwards; a null string stands for the typed text.
    QString textAfter;
};

class ucTreeViewLabelEdit : public testing::TestWithParam<EditCase> { };

TEST_P(ucTreeViewLabelEdit, TakesTheTextExactlyWhenNotCancelled)
{
    const EditCase& c = GetParam();
    TreeHost host;
    host.tree->setLabelEdit(true);
    const NodeHandle node = host.add(QStringLiteral("old"));
    host.show();
    TreeEventLog log(*host.tree);
    QObject::connect(host.tree, &ucTreeView::AfterLabelEdit, [&](NodeHandle, bool& cancel, QString&) {
        if (c.handlerCancels)
            cancel = true;
    });
    ASSERT_TRUE(host.tree->StartLabelEdit(node));
    auto* edit = host.viewport()->findChild<QLineEdit*>();
    ASSERT_NE(edit, nullptr);
    // The text holds a character outside the Basic Multilingual Plane, stored as a surrogate pair,
    // and 280 copies of one more character, so a length limit or a split pair would show in the
    // result.
    const QString typed = QStringLiteral("Neu \U0001F600 ") + QString(280, QChar(0x4E2D));
    edit->setText(typed);
    QTest::keyClick(edit, c.endKey);
    // Lets any work queued by the ending edit run before the checks.
    QCoreApplication::processEvents();
    const std::string expected = c.event == "taken" ? "AfterLabelEdit old \"" + typed.toStdString() + "\"" : c.event;
    EXPECT_EQ(log.events, (std::vector<std::string> { "BeforeLabelEdit old", expected }));
    // When the handler cancels AfterLabelEdit the node keeps "old" though the event carried the
    // typed text; Escape raises the event with cancel set and an empty text.
    EXPECT_EQ(host.tree->NodeText(node), c.textAfter.isNull() ? typed : c.textAfter);
}

INSTANTIATE_TEST_SUITE_P(Edits, ucTreeViewLabelEdit,
    testing::Values(EditCase { "Enter", Qt::Key_Return, false, "taken", QString() },
        EditCase { "EnterCancelledByTheHandler", Qt::Key_Return, true, "taken", QStringLiteral("old") },
        EditCase { "Escape", Qt::Key_Escape, false, "AfterLabelEdit old cancel \"\"", QStringLiteral("old") }),
    [](const testing::TestParamInfo<EditCase>& info) { return info.param.name; });

TEST(ucTreeView, ABeforeLabelEditCancelKeepsTheEditClosed)
{
    TreeHost host;
    host.tree->setLabelEdit(true);
    const NodeHandle node = host.add(QStringLiteral("fixed"));
    host.show();
    QObject::connect(host.tree, &ucTreeView::BeforeLabelEdit, [](NodeHandle, bool& cancel) { cancel = true; });
    // A cancel from BeforeLabelEdit makes StartLabelEdit return false; with label editing off it
    // returns false as well.
    EXPECT_FALSE(host.tree->StartLabelEdit(node));
    host.tree->setLabelEdit(false);
    EXPECT_FALSE(host.tree->StartLabelEdit(node));
}

TEST(ucTreeView, HitTestsUseThePositionTheyAreGiven)
{
    TreeHost host;
    host.add(QStringLiteral("first"));
    const NodeHandle second = host.add(QStringLiteral("second"));
    host.show();
    // The cursor is moved away so the results can come only from the coordinates passed.
    QCursor::setPos(host.viewport()->mapToGlobal(QPoint(5, 5)));
    const QRect row = host.tree->treeWindow()->visualItemRect(host.tree->itemOf(second));
    EXPECT_EQ(host.tree->HitTest(row.left() + 10, row.center().y(), false), second);
    // With the last argument false a point right of the text misses; with true the whole row width
    // counts. A point below the last row misses either way.
    EXPECT_EQ(host.tree->HitTest(row.right() + 150, row.center().y(), false), 0u);
    EXPECT_EQ(host.tree->HitTest(row.right() + 150, row.center().y(), true), second);
    EXPECT_EQ(host.tree->HitTest(10, 250, true), 0u);
}

TEST(ucTreeView, TheHostsShortcutOnANavigationKeyWaitsWhileTheTreeHasTheFocus)
{
    TreeHost host;
    host.add(QStringLiteral("one"));
    const NodeHandle two = host.add(QStringLiteral("two"));
    auto* other = new QLineEdit(&host.window);
    other->move(0, 285);
    int downs = 0;
    int refreshes = 0;
    auto* down = new QShortcut(QKeySequence(Qt::Key_Down), &host.window);
    QObject::connect(down, &QShortcut::activated, [&] { ++downs; });
    auto* refresh = new QShortcut(QKeySequence(Qt::Key_F5), &host.window);
    QObject::connect(refresh, &QShortcut::activated, [&] { ++refreshes; });
    host.show();
    host.tree->setSelectedNode(host.nodes["one"]);
    ASSERT_TRUE(host.tree->treeWindow()->hasFocus());

    // While it has the focus the tree keeps Down for itself: the host's shortcut does not fire and
    // the selection moves.
    QTest::keyClick(host.tree->treeWindow(), Qt::Key_Down);
    EXPECT_EQ(downs, 0);
    EXPECT_EQ(host.tree->SelectedNode(), two);
    // F5 is no navigation key and reaches the host's shortcut.
    QTest::keyClick(host.tree->treeWindow(), Qt::Key_F5);
    EXPECT_EQ(refreshes, 1);

    other->setFocus();
    // With the focus elsewhere, Down reaches the shortcut.
    QTest::keyClick(other, Qt::Key_Down);
    EXPECT_EQ(downs, 1);
}

// Drag-over events at a point of the tree window, as a drag from elsewhere delivers them.
class DragDriver {
public:
    // The dragged data is plain text and carries no drag marker.
    explicit DragDriver(TreeHost& host) : m_host(host) { m_data.setText(QStringLiteral("dragged")); }

    // The first one enters the tree window.
    void over(QPoint at)
    {
        if (!m_entered) {
            // The first event is a DragEnter and no move follows it; later calls send DragMove
            // events.
            QDragEnterEvent enter(at, Qt::CopyAction | Qt::MoveAction, &m_data, Qt::LeftButton, {});
            QCoreApplication::sendEvent(m_host.viewport(), &enter);
            m_entered = true;
            return;
        }
        QDragMoveEvent event(at, Qt::CopyAction | Qt::MoveAction, &m_data, Qt::LeftButton, {});
        QCoreApplication::sendEvent(m_host.viewport(), &event);
    }

private:
    TreeHost& m_host;
    QMimeData m_data;
    bool m_entered = false;
};

// The host's answer to every drag over the tree.
void TakeEveryDragAsCopy(ucTreeView& tree)
{
    // Sets the effect the control passes to this handler to copy.
    QObject::connect(&tree, &ucTreeView::OLEDragOver,
        [](const QMimeData*, std::int32_t& effect, std::int16_t, std::int16_t, int, int, std::int16_t) { effect = ucTreeView::EffectCopy; });
}

TEST(ucTreeView, DragAutoExpandWaitsASecondOnTheNodesText)
{
    TreeHost host;
    host.tree->setOLEDropMode(1);
    host.tree->setOLEDragAutoExpand(true);
    host.tree->setHasButtons(true);
    host.tree->setHasRootLines(true);
    host.add(QStringLiteral("target"));
    const NodeHandle folder = host.add(QStringLiteral("folder"));
    host.add(QStringLiteral("inside"), folder);
    host.show();
    // Auto-expand timing reads this clock, so the test sets the time by hand.
    std::chrono::milliseconds clock { 5000 };
    host.tree->setClock([&] { return clock; });
    TakeEveryDragAsCopy(*host.tree);
    DragDriver drag(host);
    const QRect row = host.tree->treeWindow()->visualItemRect(host.tree->itemOf(folder));
    const QPoint onText(row.left() + 12, row.center().y());
    const QPoint offText(row.right() + 100, row.center().y());

    drag.over(onText); // the drop target changes: the time is taken
    clock += std::chrono::milliseconds(1000);
    // At 6000 ms exactly one second has passed, which is not more than a second.
    drag.over(onText);
    EXPECT_FALSE(host.tree->NodeExpanded(folder)) << "not more than a second yet";
    clock += std::chrono::milliseconds(900);
    drag.over(offText); // beside the text: the time is taken again
    clock += std::chrono::milliseconds(600);
    drag.over(onText);
    EXPECT_FALSE(host.tree->NodeExpanded(folder));
    clock += std::chrono::milliseconds(500);
    // The return to the text at 7500 did not restart the wait: at 8000, 1100 ms after the move
    // beside the text at 6900, the node opens.
    drag.over(onText);
    EXPECT_TRUE(host.tree->NodeExpanded(folder));
    NodeHandle dropNode = 0;
    bool after = false;
    host.tree->OLEGetDropInfo(dropNode, after);
    // The reported drop target is the folder itself.
    EXPECT_EQ(dropNode, folder);
}

TEST(ucTreeView, WithoutAutoExpandADragExpandsNothing)
{
    TreeHost host;
    host.tree->setOLEDropMode(1);
    const NodeHandle folder = host.add(QStringLiteral("folder"));
    host.add(QStringLiteral("inside"), folder);
    host.show();
    std::chrono::milliseconds clock { 0 };
    host.tree->setClock([&] { return clock; });
    TakeEveryDragAsCopy(*host.tree);
    DragDriver drag(host);
    const QRect row = host.tree->treeWindow()->visualItemRect(host.tree->itemOf(folder));
    // Three hovers 2000 ms apart on the text would be long enough, but auto-expand is off.
    for (int i = 0; i < 3; ++i) {
        drag.over(QPoint(row.left() + 12, row.center().y()));
        clock += std::chrono::milliseconds(2000);
    }
    EXPECT_FALSE(host.tree->NodeExpanded(folder));
}

TEST(ucTreeView, TakesDropsOnlyInManualDropMode)
{
    TreeHost host;
    EXPECT_FALSE(host.viewport()->acceptDrops());
    // Drop mode 1 makes the viewport accept drops and mode 0 turns that off; the default accepts
    // none.
    host.tree->setOLEDropMode(1);
    EXPECT_TRUE(host.viewport()->acceptDrops());
    host.tree->setOLEDropMode(0);
    EXPECT_FALSE(host.viewport()->acceptDrops());
}

std::unique_ptr<QMimeData> MarkerData(std::uint64_t window, std::uint32_t node)
{
    auto data = std::make_unique<QMimeData>();
    // The marker pairs the tree's window value with the node handle, in the form
    // TreeDragMarker::Format writes.
    data->setData(TreeDragMarker::MimeType, TreeDragMarker::Format({ window, node }));
    return data;
}

TEST(ucTreeView, TheDragMarkerNamesOnlyLiveNodesOfLiveTreesOfThisProcess)
{
    TreeHost source;
    TreeHost target;
    const NodeHandle node = source.add(QStringLiteral("moved"));
    const NodeHandle gone = source.add(QStringLiteral("gone"));
    // The deleted node's handle is used in a marker below but names no live node.
    source.tree->DeleteNode(gone);

    ucTreeView* tree = nullptr;
    NodeHandle dragged = 0;
    // A marker naming a live node of a live tree yields that tree and that node.
    EXPECT_TRUE(target.tree->OLEGetDragInfo(MarkerData(source.tree->hwnd(), node).get(), tree, dragged));
    EXPECT_EQ(tree, source.tree);
    EXPECT_EQ(dragged, node);

    const struct {
        const char* name;
        std::unique_ptr<QMimeData> data;
    } refused[] = {
        { "deleted node", MarkerData(source.tree->hwnd(), gone) },
        { "window of no tree here", MarkerData(source.tree->hwnd() ^ 1, node) },
        { "node number only", MarkerData(0, node) },
        { "no marker", std::make_unique<QMimeData>() },
    };
    for (const auto& r : refused) {
        ucTreeView* untouchedTree = target.tree;
        NodeHandle untouchedNode = 99;
        // On refusal the out-arguments keep what they held, checked here with the target tree and
        // 99.
        EXPECT_FALSE(target.tree->OLEGetDragInfo(r.data.get(), untouchedTree, untouchedNode)) << r.name;
        EXPECT_EQ(untouchedTree, target.tree) << r.name;
        EXPECT_EQ(untouchedNode, 99u) << r.name;
    }
    const std::uint64_t window = source.tree->hwnd();
    // Once the source tree is torn down, its window value names no tree.
    source.tree->Matikan_Tree();
    EXPECT_FALSE(target.tree->OLEGetDragInfo(MarkerData(window, node).get(), tree, dragged)) << "torn-down tree";
}

} // namespace
