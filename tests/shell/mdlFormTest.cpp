// Dragging a window by any point: under a window manager the window follows the pointer
// from a press inside it; without a window system the drag is refused, not pretended.
#include "shell/mdlForm.h"
#include "tests/support/WaitFor.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QWidget>
#include <QWindow>
#include <gtest/gtest.h>
// Last: Xlib's macros (None, Bool) would rename what the headers above declare.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

namespace {

class DraggedByAnyPoint : public QWidget {
public:
    bool started = false;

protected:
    void mousePressEvent(QMouseEvent* event) override
    {
        if (event->button() == Qt::LeftButton)
            started = mdlForm::DragForm(*this);
    }
};

TEST(mdlForm, DragFormHandsThePressToTheWindowManagerWhichMovesTheWindow)
{
    DraggedByAnyPoint window;
    window.setGeometry(200, 200, 240, 160);
    window.show();
    if (QGuiApplication::platformName() != QStringLiteral("xcb")) {
        EXPECT_FALSE(mdlForm::DragForm(window));
        return;
    }
    ASSERT_TRUE(ovtest::WaitFor([&] { return window.isVisible() && window.windowHandle()->isExposed(); }));
    const QPoint before = window.frameGeometry().topLeft();
    Display* display = XOpenDisplay(nullptr);
    ASSERT_NE(display, nullptr);
    QPoint pointer = window.mapToGlobal(QPoint(120, 80));
    XTestFakeMotionEvent(display, -1, pointer.x(), pointer.y(), 0);
    XTestFakeButtonEvent(display, 1, True, 0);
    XFlush(display);
    EXPECT_TRUE(ovtest::WaitFor([&] { return window.started; }, 5000));
    ovtest::WaitFor([] { return false; }, 200); // the manager takes the pointer over
    for (int step = 0; step < 8; ++step) {
        pointer += QPoint(10, 5);
        XTestFakeMotionEvent(display, -1, pointer.x(), pointer.y(), 0);
        XFlush(display);
        ovtest::WaitFor([] { return false; }, 30);
    }
    XTestFakeButtonEvent(display, 1, False, 0);
    XFlush(display);
    EXPECT_TRUE(ovtest::WaitFor([&] { return window.frameGeometry().topLeft() - before == QPoint(80, 40); }, 5000))
        << "moved by " << (window.frameGeometry().topLeft() - before).x() << ","
        << (window.frameGeometry().topLeft() - before).y();
    XCloseDisplay(display);
}

} // namespace
