#pragma once
// Keeps a window above the window that owns it, as a dialog stays above its main window,
// while it stays an ordinary window with its taskbar entry and its minimise and maximise
// boxes.
class QWidget;

namespace platform {

// The owner is the window of the window's parent widget. Call before the window is first
// shown; it holds for every later showing. Does nothing where the display offers no such
// request.
void KeepAboveOwner(QWidget& window);

} // namespace platform
