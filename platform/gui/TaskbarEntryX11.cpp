// Taskbar entry on X11: the window's _NET_WM_STATE asks the window manager to skip the
// taskbar and the pager. Qt keeps states that are already on a window when it maps it.
#include "platform/gui/TaskbarEntry.h"

#include <QGuiApplication>
#include <QWidget>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <array>

namespace platform {

void KeepOffTaskbar(QWidget& window)
{
    // Other platforms (the offscreen one among them) may offer an X11 interface too.
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return;
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    Display* display = x11 != nullptr ? x11->display() : nullptr;
    if (display == nullptr)
        return;
    const auto id = static_cast<::Window>(window.winId());
    std::array<Atom, 2> skip { XInternAtom(display, "_NET_WM_STATE_SKIP_TASKBAR", False),
        XInternAtom(display, "_NET_WM_STATE_SKIP_PAGER", False) };
    XChangeProperty(display, id, XInternAtom(display, "_NET_WM_STATE", False), XA_ATOM, 32, PropModeAppend,
        reinterpret_cast<const unsigned char*>(skip.data()), static_cast<int>(skip.size()));
    XFlush(display);
}

} // namespace platform
