// The close box's message, sent from a connection of its own as a window manager does.
#include "tests/shell/CloseLikeTheUser.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEvent>
#include <QGuiApplication>
#include <QWidget>

#include <X11/Xlib.h>

namespace ovtest {

namespace {

    bool sendDeleteWindow(unsigned long window)
    {
        Display* display = XOpenDisplay(nullptr);
        if (!display)
            return false;
        XEvent message {};
        message.xclient.type = ClientMessage;
        message.xclient.window = window;
        message.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
        message.xclient.format = 32;
        message.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
        message.xclient.data.l[1] = CurrentTime;
        const Status sent = XSendEvent(display, window, False, NoEventMask, &message);
        XCloseDisplay(display);
        return sent != 0;
    }

    class CloseSeen final : public QObject {
    public:
        bool seen = false;
        bool eventFilter(QObject*, QEvent* event) override
        {
            seen = seen || event->type() == QEvent::Close;
            return false;
        }
    };

} // namespace

bool CloseLikeTheUser(QWidget& window)
{
    if (QGuiApplication::platformName() != QStringLiteral("xcb"))
        return window.close();
    CloseSeen close;
    window.installEventFilter(&close);
    if (!sendDeleteWindow(window.winId()))
        return false;
    // The filter sees the event before the window handles it; the handling is over once
    // the pump that delivered it returns. The filter leaves the window as it goes.
    const QDeadlineTimer deadline(5000);
    while (!close.seen && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    return close.seen;
}

} // namespace ovtest
