#pragma once
// Keeps a window out of the desktop's taskbar and pager.
class QWidget;

namespace platform {

// Call before the window is first shown: the window manager reads the request when the
// window maps. Does nothing where the display offers no such request.
void KeepOffTaskbar(QWidget& window);

} // namespace platform
