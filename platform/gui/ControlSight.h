#pragma once
// Whether a user can see a control where the form places it. Forms place some controls
// outside their window or frame, where nobody sees them; assistive technology must not
// read those out as showing.
#include <QAccessible>

class QWidget;

namespace platform {

// Shown, and at least partly inside its window and each frame that holds it.
bool InSight(const QWidget& control);

// The state with a hidden control marked invisible and one out of sight offscreen.
QAccessible::State WithSight(QAccessible::State state, const QWidget& control);

} // namespace platform
