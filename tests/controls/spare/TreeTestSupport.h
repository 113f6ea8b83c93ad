/*
 * Builds a tree view for tests and turns its signals into text. TreeHost gives the control a 320
 * by 300 window of its own, initialises it before any node exists, and keeps a map from each node
 * text to its handle so tests can name nodes by text. TreeEventLog connects one lambda per signal
 * that appends a line such as "NodeClick two", naming nodes by their current text, so a test
 * compares the sequence against a plain list of strings. A log holds only signals raised after it
 * is built.
 */
#pragma once
// A tree view ready for tests: initialised, in a shown window of its own, with nodes
// named by their texts; and a recorder of its events as text.
#include "controls/spare/TreeWindow.h"
#include "controls/spare/ucTreeView.h"

#include <QTest>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace sparetest {

class TreeHost {
public:
    TreeHost()
    {
        window.resize(320, 300);
        // The window is the tree's parent and deletes it; the 280-pixel height leaves room below
        // for other widgets a test adds.
        tree = new ucTreeView(&window);
        tree->setGeometry(0, 0, 300, 280);
        tree->Initialize();
    }

    // Shows the window and gives the tree the focus.
    void show()
    {
        window.show();
        window.activateWindow();
        (void)QTest::qWaitForWindowExposed(&window);
        (void)QTest::qWaitForWindowActive(&window);
        tree->treeWindow()->setFocus();
    }

    NodeHandle add(const QString& text, NodeHandle parent = 0, bool plus = false)
    {
        // Each node goes last under its parent, 0 being the top level, with key "key " plus its
        // text; a second node with the same text replaces the first in the map.
        const NodeHandle node = tree->AddNode(parent, ucTreeView::LastChild, QStringLiteral("key ") + text, text, -1, -1, plus);
        nodes[text.toStdString()] = node;
        return node;
    }

    // Mouse events go to the viewport, whose coordinates are the ones visualItemRect and
    // buttonCell give.
    QWidget* viewport() const { return tree->treeWindow()->viewport(); }
    QWidget window;
    ucTreeView* tree;
    std::map<std::string, NodeHandle> nodes;
};

// The control's events as text, handles replaced by node texts.
class TreeEventLog {
public:
    explicit TreeEventLog(ucTreeView& tree)
    {
        // Handle 0 is written as "0"; the text is read when the event arrives, so a renamed node
        // appears under its new name.
        auto name = [&tree](NodeHandle node) { return node ? tree.NodeText(node).toStdString() : std::string("0"); };
        auto add = [this](std::string event) { events.push_back(std::move(event)); };
        QObject::connect(&tree, &ucTreeView::Click, [add] { add("Click"); });
        QObject::connect(&tree, &ucTreeView::NodeClick, [add, name](NodeHandle n) { add("NodeClick " + name(n)); });
        QObject::connect(&tree, &ucTreeView::NodeCheck, [add, name](NodeHandle n) { add("NodeCheck " + name(n)); });
        QObject::connect(&tree, &ucTreeView::NodeDblClick, [add, name](NodeHandle n) { add("NodeDblClick " + name(n)); });
        QObject::connect(&tree, &ucTreeView::SelectionChanged, [add] { add("SelectionChanged"); });
        QObject::connect(&tree, &ucTreeView::BeforeExpand, [add, name](NodeHandle n, bool once) {
            add("BeforeExpand " + name(n) + (once ? " once" : ""));
        });
        QObject::connect(&tree, &ucTreeView::AfterExpand, [add, name](NodeHandle n, bool once) {
            add("AfterExpand " + name(n) + (once ? " once" : ""));
        });
        QObject::connect(&tree, &ucTreeView::AfterCollapse, [add, name](NodeHandle n) { add("AfterCollapse " + name(n)); });
        // The cancel flag is neither logged nor changed here.
        QObject::connect(&tree, &ucTreeView::BeforeLabelEdit, [add, name](NodeHandle n, bool&) { add("BeforeLabelEdit " + name(n)); });
        QObject::connect(&tree, &ucTreeView::AfterLabelEdit, [add, name](NodeHandle n, bool& cancel, QString& text) {
            // The cancel flag and text are logged as they reach this handler, after any handler
            // connected to the same signal before the log.
            add("AfterLabelEdit " + name(n) + (cancel ? " cancel" : "") + " \"" + text.toStdString() + "\"");
        });
        // Key events log only the key code; the second argument is dropped.
        QObject::connect(&tree, &ucTreeView::KeyDown, [add](std::int16_t code, std::int16_t) { add("KeyDown " + std::to_string(code)); });
        QObject::connect(&tree, &ucTreeView::KeyPress, [add](std::int16_t ascii) { add("KeyPress " + std::to_string(ascii)); });
        QObject::connect(&tree, &ucTreeView::KeyUp, [add](std::int16_t code, std::int16_t) { add("KeyUp " + std::to_string(code)); });
        // Presses and releases log only the button; MouseMove adds x and y.
        QObject::connect(&tree, &ucTreeView::MouseDown, [add](std::int16_t b, std::int16_t, int, int) { add("MouseDown " + std::to_string(b)); });
        QObject::connect(&tree, &ucTreeView::MouseUp, [add](std::int16_t b, std::int16_t, int, int) { add("MouseUp " + std::to_string(b)); });
        QObject::connect(&tree, &ucTreeView::MouseMove, [add](std::int16_t b, std::int16_t, int x, int y) {
            add("MouseMove " + std::to_string(b) + " " + std::to_string(x) + "," + std::to_string(y));
        });
        QObject::connect(&tree, &ucTreeView::MouseEnter, [add] { add("MouseEnter"); });
        QObject::connect(&tree, &ucTreeView::MouseLeave, [add] { add("MouseLeave"); });
    }

    // Returns the events so far and leaves the log empty.
    std::vector<std::string> take() { return std::exchange(events, {}); }

    std::vector<std::string> events;
};

} // namespace sparetest
