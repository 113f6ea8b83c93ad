// The control's rectangle cut by every parent's up to the window.
#include "platform/gui/ControlSight.h"

#include <QWidget>

namespace platform {

bool InSight(const QWidget& control)
{
    if (!control.isVisible())
        return false;
    QRect seen = control.rect();
    const QWidget* inner = &control;
    while (!inner->isWindow() && inner->parentWidget() != nullptr) {
        seen = seen.translated(inner->pos()) & inner->parentWidget()->rect();
        if (seen.isEmpty())
            return false;
        inner = inner->parentWidget();
    }
    return !seen.isEmpty();
}

QAccessible::State WithSight(QAccessible::State state, const QWidget& control)
{
    if (!control.isVisible())
        state.invisible = true;
    else if (!InSight(control))
        state.offscreen = true;
    return state;
}

} // namespace platform
