#pragma once
// Puts a window into the always-on-top band or takes it out again, keeping its
// place and size.
class QWidget;

namespace platform {

// on: -1 or any nonzero value puts the window on top, 0 takes it out.
void SetTopMost(QWidget& window, int on);

} // namespace platform
