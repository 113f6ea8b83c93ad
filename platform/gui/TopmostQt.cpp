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
    // anew; put a shown window back where it was. A window not yet shown keeps no
    // place of its own, so the window manager still places it, title bar on screen.
    const bool wasVisible = window.isVisible();
    const QRect place = window.geometry();
    window.setWindowFlag(Qt::WindowStaysOnTopHint, wanted);
    if (wasVisible) {
        window.setGeometry(place);
        window.show();
    }
}

} // namespace platform
