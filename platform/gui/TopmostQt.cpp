// Always-on-top band through the window manager's stay-on-top hint.
#include "platform/gui/Topmost.h"

#include <QWidget>

namespace platform {

void SetTopMost(QWidget& window, int on)
{
    const bool wanted = on != 0;
    if (window.windowFlags().testFlag(Qt::WindowStaysOnTopHint) == wanted)
        return;
    // Changing a window's flags hides it and may let the window manager place it
    // anew; put it back where it was.
    const bool wasVisible = window.isVisible();
    const QRect place = window.geometry();
    window.setWindowFlag(Qt::WindowStaysOnTopHint, wanted);
    window.setGeometry(place);
    if (wasVisible)
        window.show();
}

} // namespace platform
