#pragma once
// Whether a user can see a control where the form places it. Forms place some controls
// outside their window or frame, or on a page moved out of the window, where nobody sees
// them; assistive technology must not read those out as showing, and Tab must not move
// the focus where nobody sees it.
#include <QAccessible>
#include <QRect>

class QWidget;

namespace platform {

// Marks a control that the form places where its frame cuts it off on purpose, for the
// keyboard alone to reach: it counts as in sight while any of it lies inside its window.
void KeepKeyboardReach(QWidget& control);

// The part of the control inside its window and each frame that holds it, in the
// control's own coordinates; empty while the control is hidden or nothing of it is seen.
QRect SeenRect(const QWidget& control);

// Shown, and at least partly inside its window and each frame that holds it.
bool InSight(const QWidget& control);

// The state with a hidden control marked invisible and one out of sight offscreen.
QAccessible::State WithSight(QAccessible::State state, const QWidget& control);

// Moves the focus to the next (or previous) control of the window that takes it from Tab
// and that the user can see; what a window's focusNextPrevChild answers.
bool FocusNextInSight(QWidget& window, bool next);

} // namespace platform
