#pragma once
// How wide a window must be for the window manager to show its whole title beside the
// window's icon and buttons.
class QString;
class QWidget;

namespace platform {

// The window manager draws the title in a face of its own, which the program cannot ask
// for; the desktop's title face, usually wider than the forms font, stands for it, and
// the wider of the two in bold is taken.
int TitleRoom(const QWidget& window, const QString& title);

} // namespace platform
