#pragma once
// Places a window as the forms runtime's start-up position "centre of the screen" does:
// its middle on the middle of the work area of the screen it is on (the primary one
// before it is shown). The middle is the middle of the window with its frame.
#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

namespace platform {

void CentreOnScreen(QWidget& window);

// Where the frame's top left goes for a window of this inner size, framed by these
// margins, to be centred in the area.
QPoint CentredFramePlace(const QRect& area, const QSize& inner, const QMargins& frame);

} // namespace platform
