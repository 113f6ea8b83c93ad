// Centring on the screen's work area and fitting into an area. A window that is not shown
// yet has no frame: the frame of another window of the program stands for it until its
// own is known.
#include "platform/gui/ScreenPlacement.h"

#include <QApplication>
#include <QEvent>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <functional>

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
    // unless it was moved meanwhile and a move is to be kept. The frame is looked for on
    // the window's paints and moves, and for a while after it is shown: the window manager
    // may frame it after the last of those.
    class PlaceOnceFramed final : public QObject {
    public:
        using Place = std::function<void(QWidget&, const QMargins&)>;
        enum class Moved { Kept, PlacedAgain };

        PlaceOnceFramed(QWidget& window, Place place, Moved moved)
            : QObject(&window)
            , m_window(window)
            , m_placed(window.pos())
            , m_place(std::move(place))
            , m_moved(moved)
        {
            window.installEventFilter(this);
            m_look.setInterval(LookEveryMs);
            connect(&m_look, &QTimer::timeout, this, [this] {
                if (++m_looks > Looks)
                    done();
                else
                    look();
            });
        }

    protected:
        bool eventFilter(QObject* watched, QEvent* event) override
        {
            if (watched != &m_window)
                return false;
            if (event->type() == QEvent::Show)
                m_look.start();
            else if (event->type() == QEvent::Paint || event->type() == QEvent::Move)
                look();
            return false;
        }

    private:
        static constexpr int LookEveryMs = 50;
        static constexpr int Looks = 200;

        void look()
        {
            if (m_moved == Moved::Kept && m_window.pos() != m_placed) {
                done();
            } else if (const QMargins frame = frameOf(m_window); !frame.isNull()) {
                done();
                m_place(m_window, frame);
            }
        }

        void done()
        {
            m_look.stop();
            m_window.removeEventFilter(this);
            deleteLater();
        }

        QWidget& m_window;
        QPoint m_placed;
        Place m_place;
        Moved m_moved;
        QTimer m_look;
        int m_looks = 0;
    };

    // Places a window by its frame, the likely one until its own is known.
    void PlaceFramed(QWidget& window, const PlaceOnceFramed::Place& place, PlaceOnceFramed::Moved moved)
    {
        const bool framed = window.isVisible() && !frameOf(window).isNull();
        place(window, framed ? frameOf(window) : likelyFrameOf(window));
        if (!framed && !window.windowFlags().testFlag(Qt::FramelessWindowHint))
            new PlaceOnceFramed(window, place, moved);
    }

}

QPoint CentredFramePlace(const QRect& area, const QSize& inner, const QMargins& frame)
{
    const QSize framed = inner.grownBy(frame);
    return area.topLeft() + QPoint((area.width() - framed.width()) / 2, (area.height() - framed.height()) / 2);
}

void CentreOnScreen(QWidget& window)
{
    if (workAreaOf(window).isNull())
        return;
    PlaceFramed(
        window,
        [](QWidget& framed, const QMargins& frame) {
            framed.move(CentredFramePlace(workAreaOf(framed), framed.size(), frame));
        },
        PlaceOnceFramed::Moved::Kept);
}

QRect FittedFrame(const QRect& area, const QRect& outer)
{
    const QSize size = outer.size().boundedTo(area.size());
    const QPoint place(std::clamp(outer.x(), area.left(), area.left() + area.width() - size.width()),
        std::clamp(outer.y(), area.top(), area.top() + area.height() - size.height()));
    return { place, size };
}

void FitInto(QWidget& window, const QRect& area)
{
    if (area.isEmpty())
        return;
    // A window that fits stays where it is, so one moved meanwhile is fitted all the
    // same: the window manager may have put the window, not its frame, where it was asked.
    PlaceFramed(
        window,
        [area](QWidget& framed, const QMargins& frame) {
            const QRect outer = FittedFrame(area, QRect(framed.pos(), framed.size().grownBy(frame)));
            framed.resize(outer.size().shrunkBy(frame));
            framed.move(outer.topLeft());
        },
        PlaceOnceFramed::Moved::PlacedAgain);
}

} // namespace platform
