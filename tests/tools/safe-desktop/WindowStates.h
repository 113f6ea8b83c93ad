#pragma once
// The states the window manager was asked for on a window (_NET_WM_STATE), by name.
#include <QStringList>

class QWidget;

namespace ovtest {

QStringList WindowStates(QWidget& window);

} // namespace ovtest
