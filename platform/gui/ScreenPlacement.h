#pragma once
// Places a window as the forms runtime's start-up position "centre of the screen" does:
// its middle on the middle of the work area of the screen it is on (the primary one
// before it is shown). The middle is the middle of the window with its frame. Or keeps a
// window, frame included, whole inside a part of a screen.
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

// Makes the window no larger than the area and moves it into the area where it sticks
// out, both with its frame; a window that fits keeps its size and place.
void FitInto(QWidget& window, const QRect& area);

// The window with its frame (outer) made to lie inside the area.
QRect FittedFrame(const QRect& area, const QRect& outer);

} // namespace platform
