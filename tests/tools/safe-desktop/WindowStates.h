#pragma once
// The states the window manager was asked for on a window (_NET_WM_STATE), by name; where
// it stacks one window against another; and a click the X server itself takes, which the
// window manager sees as a user's.
#include <QPoint>
#include <QStringList>

class QWidget;

namespace ovtest {

QStringList WindowStates(QWidget& window);

// Whether the window manager stacks upper above lower (_NET_CLIENT_LIST_STACKING).
bool StackedAbove(QWidget& upper, QWidget& lower);

// A left click at a point of the screen, through the X test extension.
void ClickOnScreen(QPoint at);

} // namespace ovtest
