// Ownership on X11 is the window's WM_TRANSIENT_FOR. Qt writes it only for dialog-like
// window types and deletes it from any other window each time it maps it, so it is
// written again once Qt has shown the window; the window manager follows the change.
#include "platform/gui/OwnedWindow.h"

#include <QEvent>
#include <QGuiApplication>
#include <QTimer>
#include <QWidget>
#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace platform {

namespace {

    Display* XDisplay()
    {
        auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
        return x11 != nullptr ? x11->display() : nullptr;
    }

    void SetOwner(QWidget& window, const QWidget& owner)
    {
        Display* display = XDisplay();
        if (display == nullptr)
            return;
        const auto ownerId = static_cast<::Window>(owner.winId());
        XChangeProperty(display, static_cast<::Window>(window.winId()), XA_WM_TRANSIENT_FOR, XA_WINDOW, 32,
            PropModeReplace, reinterpret_cast<const unsigned char*>(&ownerId), 1);
        XFlush(display);
    }

    class OwnerAfterShow final : public QObject {
    public:
        explicit OwnerAfterShow(QWidget& window)
            : QObject(&window)
            , m_window(window)
        {
            window.installEventFilter(this);
        }

    protected:
        bool eventFilter(QObject* watched, QEvent* event) override
        {
            // The show event comes before Qt maps the window.
            if (watched == &m_window && event->type() == QEvent::Show) {
                QTimer::singleShot(0, this, [this] {
                    if (QWidget* owner = m_window.parentWidget(); owner != nullptr && m_window.isVisible())
                        SetOwner(m_window, *owner->window());
                });
            }
            return false;
        }

    private:
        QWidget& m_window;
    };

}

void KeepAboveOwner(QWidget& window)
{
    // Other platforms (the offscreen one among them) may offer an X11 interface too.
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return;
    new OwnerAfterShow(window);
}

} // namespace platform
