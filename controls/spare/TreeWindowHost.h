#pragma once
// What the tree window hands on to the control that holds it: its input, label edits,
// expansions by the user and drags, each after (or, for an expansion, before) the
// window has done its own part.
#include <QPoint>
#include <QString>
#include <optional>

class QDragMoveEvent;
class QDropEvent;
class QKeyEvent;
class QMouseEvent;
class QTreeWidgetItem;

class TreeWindowHost {
public:
    virtual void treeKeyPress(QKeyEvent* event) = 0;
    virtual void treeKeyRelease(QKeyEvent* event) = 0;
    virtual void treeMousePress(QMouseEvent* event) = 0;
    virtual void treeMouseRelease(QMouseEvent* event) = 0;
    virtual void treeMouseMove(QMouseEvent* event) = 0;
    // True when the double click was taken (on a check box).
    virtual bool treeMouseDoubleClick(QMouseEvent* event) = 0;
    virtual void treeMouseLeave() = 0;
    // The user is opening the node: it is still closed.
    virtual void treeExpanding(QTreeWidgetItem* item) = 0;
    virtual void treeStartDrag() = 0;
    virtual void treeDragEnter(QDragMoveEvent* event) = 0;
    virtual void treeDragMove(QDragMoveEvent* event) = 0;
    virtual void treeDragLeave() = 0;
    virtual void treeDrop(QDropEvent* event) = 0;
    // False when the edit may not open; a click opens it only on the node's text.
    virtual bool treeLabelEditStarting(QTreeWidgetItem* item, std::optional<QPoint> clickedAt) = 0;
    // The edit ended; NewText is nothing when the user cancelled it.
    virtual void treeLabelEditEnded(QTreeWidgetItem* item, const std::optional<QString>& NewText) = 0;

protected:
    ~TreeWindowHost() = default;
};
