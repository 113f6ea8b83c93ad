// _NET_WM_STATE read through Xlib, kept apart from the tests: Xlib's macros clash with
// the test framework's names.
#include "tests/tools/safe-desktop/WindowStates.h"

#include <QGuiApplication>
#include <QWidget>
#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace ovtest {

QStringList WindowStates(QWidget& window)
{
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    Display* display = x11->display();
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long left = 0;
    unsigned char* data = nullptr;
    XGetWindowProperty(display, static_cast<::Window>(window.winId()), XInternAtom(display, "_NET_WM_STATE", False), 0,
        32, False, XA_ATOM, &type, &format, &count, &left, &data);
    QStringList names;
    const auto* atoms = reinterpret_cast<const Atom*>(data);
    for (unsigned long i = 0; i < count; ++i) {
        char* name = XGetAtomName(display, atoms[i]);
        names << QString::fromLatin1(name);
        XFree(name);
    }
    if (data != nullptr)
        XFree(data);
    return names;
}

} // namespace ovtest
