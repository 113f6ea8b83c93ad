#pragma once
// Window helper of the main program: dragging a window by any point of it.
class QWidget;

namespace mdlForm {

// Hands the press going on over the window to the window manager, which moves the window
// with the pointer until the button is let go, as a drag of its title bar does. False when
// the window system offers no such move (or the window has not been shown yet).
bool DragForm(QWidget& window);

} // namespace mdlForm
