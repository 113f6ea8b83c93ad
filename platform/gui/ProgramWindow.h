#pragma once
// A program that is one window: it ends when that window goes, and never because a box
// or another window closed. Qt would otherwise end a program when its last counted
// window closes, and does not count a tool window: a box closing over one would end it.
class QWidget;

namespace platform {

// The window must delete itself when it closes.
void EndProgramWith(QWidget& window);

} // namespace platform
