// The control's rectangle cut by every parent's up to the window.
#include "platform/gui/ControlSight.h"

#include <QWidget>

namespace platform {

namespace {

// Dynamic property name that KeepKeyboardReach sets and SeenRect reads.
constexpr const char* KeyboardReach = "ovKeyboardReach";

bool TakesTabFocus(const QWidget& window, const QWidget& control)
{
    // A control with a focus proxy passes its focus elsewhere, so it is skipped; it must also
    // belong to this window, be enabled and be partly in sight.
    return control.window() == &window && (control.focusPolicy() & Qt::TabFocus) == Qt::TabFocus
        && control.focusProxy() == nullptr && control.isEnabled() && InSight(control);
}

} // namespace

void KeepKeyboardReach(QWidget& control) { control.setProperty(KeyboardReach, true); }

QRect SeenRect(const QWidget& control)
{
    if (!control.isVisible())
        return {};
    // A control kept for keyboard reach is cut by its window alone, not by the frames in between.
    const bool frameless = control.property(KeyboardReach).toBool();
    QRect seen = control.rect();
    const QWidget* inner = &control;
    QPoint offset;
    // Offset is the control's position in the current parent's coordinates: a control at (10,10)
    // in a frame at (5,5) is first cut by the frame's rect moved by (-10,-10), then by the
    // window's moved by (-15,-15).
    while (!inner->isWindow() && inner->parentWidget() != nullptr) {
        offset += inner->pos();
        const QWidget* outer = inner->parentWidget();
        if (!frameless || outer->isWindow())
            seen &= outer->rect().translated(-offset);
        // Stops at the first empty cut, since later cuts can only shrink it.
        if (seen.isEmpty())
            return {};
        inner = outer;
    }
    return seen;
}

bool InSight(const QWidget& control) { return !SeenRect(control).isEmpty(); }

QAccessible::State WithSight(QAccessible::State state, const QWidget& control)
{
    if (!control.isVisible())
        state.invisible = true;
    else if (!InSight(control))
        state.offscreen = true;
    return state;
}

bool FocusNextInSight(QWidget& window, bool next)
{
    // With no focused control, the walk starts at the window itself.
    QWidget* const start = window.focusWidget() != nullptr ? window.focusWidget() : &window;
    for (QWidget* candidate = start;;) {
        candidate = next ? candidate->nextInFocusChain() : candidate->previousInFocusChain();
        // Coming round the whole chain to the start with no match leaves the focus where it is.
        if (candidate == nullptr || candidate == start)
            return false;
        if (TakesTabFocus(window, *candidate)) {
            candidate->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return true;
        }
    }
}

} // namespace platform
