// The window manager's properties read, and clicks made, through Xlib, kept apart from
// the tests: Xlib's macros clash with the test framework's names.
#include "tests/tools/safe-desktop/WindowStates.h"

#include <QGuiApplication>
#include <QWidget>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <algorithm>
#include <vector>

namespace ovtest {

namespace {

Display* XDisplay() { return qGuiApp->nativeInterface<QNativeInterface::QX11Application>()->display(); }

// The values of a list property of a window, such as atoms or windows.
std::vector<unsigned long> ListProperty(::Window window, const char* name, Atom type)
{
    Display* display = XDisplay();
    Atom actual = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long left = 0;
    unsigned char* data = nullptr;
    XGetWindowProperty(display, window, XInternAtom(display, name, False), 0, 1024, False, type, &actual, &format,
        &count, &left, &data);
    const auto* values = reinterpret_cast<const unsigned long*>(data);
    std::vector<unsigned long> list(values, values + (data != nullptr ? count : 0));
    if (data != nullptr)
        XFree(data);
    return list;
}

}

QStringList WindowStates(QWidget& window)
{
    Display* display = XDisplay();
    QStringList names;
    for (const unsigned long atom : ListProperty(static_cast<::Window>(window.winId()), "_NET_WM_STATE", XA_ATOM)) {
        char* name = XGetAtomName(display, atom);
        names << QString::fromLatin1(name);
        XFree(name);
    }
    return names;
}

bool StackedAbove(QWidget& upper, QWidget& lower)
{
    // Bottom to top.
    const std::vector<unsigned long> stacking
        = ListProperty(DefaultRootWindow(XDisplay()), "_NET_CLIENT_LIST_STACKING", XA_WINDOW);
    const auto upperAt = std::find(stacking.begin(), stacking.end(), upper.winId());
    const auto lowerAt = std::find(stacking.begin(), stacking.end(), lower.winId());
    return upperAt != stacking.end() && lowerAt != stacking.end() && upperAt > lowerAt;
}

void ClickOnScreen(QPoint at)
{
    Display* display = XDisplay();
    XTestFakeMotionEvent(display, -1, at.x(), at.y(), CurrentTime);
    XTestFakeButtonEvent(display, 1, True, CurrentTime);
    XTestFakeButtonEvent(display, 1, False, CurrentTime);
    XFlush(display);
}

} // namespace ovtest
