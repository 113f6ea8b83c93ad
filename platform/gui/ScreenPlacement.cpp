// Centring on the screen's work area. A window that is not shown yet has no frame: the
// frame of another window of the program stands for it until its own is known.
#include "platform/gui/ScreenPlacement.h"

#include <QApplication>
#include <QEvent>
#include <QScreen>
#include <QWidget>
#include <QWindow>

namespace platform {

namespace {

    QMargins frameOf(const QWidget& window)
    {
        return window.windowHandle() != nullptr ? window.windowHandle()->frameMargins() : QMargins();
    }

    // The frame the window manager will most likely give the window: that of a framed
    // window of the program already on the screen.
    QMargins likelyFrameOf(const QWidget& window)
    {
        for (const QWidget* other : QApplication::topLevelWidgets()) {
            if (other == &window || !other->isVisible() || other->windowFlags().testFlag(Qt::FramelessWindowHint))
                continue;
            if (const QMargins frame = frameOf(*other); !frame.isNull())
                return frame;
        }
        return {};
    }

    QRect workAreaOf(const QWidget& window)
    {
        const QScreen* screen = window.screen() != nullptr ? window.screen() : QGuiApplication::primaryScreen();
        return screen != nullptr ? screen->availableGeometry() : QRect();
    }

    // Once the window manager has framed the window, it is placed again by its frame,
    // unless it was moved meanwhile.
    class PlaceOnceFramed final : public QObject {
    public:
        PlaceOnceFramed(QWidget& window, const QPoint& placed)
            : QObject(&window)
            , m_window(window)
            , m_placed(placed)
        {
            window.installEventFilter(this);
        }

    protected:
        bool eventFilter(QObject* watched, QEvent* event) override
        {
            if (watched != &m_window || (event->type() != QEvent::Paint && event->type() != QEvent::Move))
                return false;
            if (m_window.pos() != m_placed) {
                done();
            } else if (const QMargins frame = frameOf(m_window); !frame.isNull()) {
                done();
                m_window.move(CentredFramePlace(workAreaOf(m_window), m_window.size(), frame));
            }
            return false;
        }

    private:
        void done()
        {
            m_window.removeEventFilter(this);
            deleteLater();
        }

        QWidget& m_window;
        QPoint m_placed;
    };

}

QPoint CentredFramePlace(const QRect& area, const QSize& inner, const QMargins& frame)
{
    const QSize framed = inner.grownBy(frame);
    return area.topLeft() + QPoint((area.width() - framed.width()) / 2, (area.height() - framed.height()) / 2);
}

void CentreOnScreen(QWidget& window)
{
    const QRect area = workAreaOf(window);
    if (area.isNull())
        return;
    const bool framed = window.isVisible() && !frameOf(window).isNull();
    const QPoint place = CentredFramePlace(area, window.size(), framed ? frameOf(window) : likelyFrameOf(window));
    window.move(place);
    if (!framed && !window.windowFlags().testFlag(Qt::FramelessWindowHint))
        new PlaceOnceFramed(window, place);
}

} // namespace platform
