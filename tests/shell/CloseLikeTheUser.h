#pragma once
// Closes a window as its user does with the close box: on an X display through the
// message a window manager sends, elsewhere through the widget itself.
class QWidget;

namespace ovtest {

// Returns once the window has handled the close, letting window events run meanwhile;
// false when an X display did not deliver it within a few seconds.
bool CloseLikeTheUser(QWidget& window);

} // namespace ovtest
