// The desktop window's layout and its five handlers.
#include "tools/safe-desktop/Form1.h"

#include "controls/button/StoredButton.h"
#include "platform/gui/OwnedWindow.h"
#include "platform/gui/ScreenPlacement.h"
#include "platform/gui/TaskbarEntry.h"
#include "platform/gui/Twips.h"
#include "tools/safe-desktop/FittedWallpaper.h"
#include "tools/safe-desktop/Form2.h"
#include "tools/safe-desktop/PictureBox.h"
#include "tools/safe-desktop/SheltrixResource.h"
#include "tools/safe-desktop/frmInternet.h"

#include <QApplication>
#include <QIcon>
#include <QScreen>
#include <algorithm>

namespace {

const QString Form = QStringLiteral("Form1");

// A window of one instance: shown again and brought forward while it is open, made
// anew once its close box has unloaded it. A new one opens inside the room it is given.
template <typename Window, typename Make> void ShowSingle(QPointer<Window>& window, Make make, const QRect& room)
{
    if (window.isNull()) {
        window = make();
        window->setAttribute(Qt::WA_DeleteOnClose);
        platform::FitInto(*window, room);
    }
    window->show();
    window->raise();
    window->activateWindow();
}

}

Form1::Form1(platform::FileChooser& chooser, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint)
    , m_chooser(chooser)
    , m_image1(new PictureBox(QStringLiteral("Image1"), this))
    , m_button1(StoredButton(this, SheltrixResource(Form), QStringLiteral("Button1"), 0, 0, 20415, 495))
    , m_button2(StoredButton(this, SheltrixResource(Form), QStringLiteral("Button2"), 0, 0, 1095, 495))
    , m_pictureStart(new PictureBox(QStringLiteral("PictureStart"), this))
    , m_button3(StoredButton(m_pictureStart, SheltrixResource(Form), QStringLiteral("Button3"), 0, 240, 3135, 495))
    , m_button4(StoredButton(m_pictureStart, SheltrixResource(Form), QStringLiteral("Button4"), 0, 840, 3135, 495))
    , m_button5(StoredButton(m_pictureStart, SheltrixResource(Form), QStringLiteral("Button5"), 1920, 3240, 1215, 615))
{
    setObjectName(Form);
    setWindowTitle(QStringLiteral("Orvalis Sheltrix Mode"));
    setWindowIcon(QIcon(SheltrixResource(QStringLiteral("Sheltrix.png"))));
    setAutoFillBackground(true);
    setPalette(QPalette(Qt::white));
    resize(px(20490), px(11520));
    // The top bar shows no caption, yet is a button and a Tab stop: a screen reader names
    // it as the desktop it spans.
    m_button1->setAccessibleName(windowTitle());

    m_image1->setGeometry(rect());
    m_image1->lower();

    m_pictureStart->setGeometry(twipsRect(0, 480, 3135, 3855));
    m_pictureStart->setAutoFillBackground(true);
    m_pictureStart->setPalette(QPalette(QApplication::palette().color(QPalette::Base)));
    m_pictureStart->raise();
    m_pictureStart->hide();

    connect(m_button2, &Button::Click, this, &Form1::Button2_Click);
    connect(m_image1, &PictureBox::Click, this, &Form1::Image1_Click);
    connect(m_button3, &Button::Click, this, &Form1::Button3_Click);
    connect(m_button4, &Button::Click, this, &Form1::Button4_Click);
    connect(m_button5, &Button::Click, this, &Form1::Button5_Click);
}

void Form1::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The wallpaper covers whatever screen the window was made to fill.
    static const QImage wallpaper(SheltrixResource(QStringLiteral("Wallpaper.jpg")));
    m_image1->setGeometry(rect());
    m_image1->setPixmap(QPixmap::fromImage(FittedWallpaper::Fit(wallpaper, size())));
    // The top bar runs across the same screen, whatever its width.
    m_button1->resize(width(), m_button1->height());
}

Form2* Form1::Player() const { return m_form2; }

frmInternet* Form1::Browser() const { return m_frmInternet; }

void Form1::Open()
{
    platform::KeepOffTaskbar(*this);
    showFullScreen();
}

void Form1::Button2_Click() { m_pictureStart->setVisible(!m_pictureStart->isVisible()); }

void Form1::Image1_Click() { m_pictureStart->hide(); }

// The player and the browser belong to this window, so the window manager keeps them
// above it when the desktop is clicked: there is no taskbar to bring them back from. The
// player, a dialog, is kept so by Qt; the browser is an ordinary window and is kept so
// by asking. Both open below the top bar, whole: one over "Start" would hide the only
// way to the start panel.
void Form1::Button3_Click()
{
    ShowSingle(
        m_form2, [this] { return new Form2(m_chooser, this); }, roomBelowTopBar());
}

void Form1::Button4_Click()
{
    ShowSingle(
        m_frmInternet,
        [this] {
            auto* browser = new frmInternet(this);
            platform::KeepAboveOwner(*browser);
            return browser;
        },
        roomBelowTopBar());
}

QRect Form1::roomBelowTopBar() const
{
    QRect room = screen()->availableGeometry();
    room.setTop(std::max(room.top(), mapToGlobal(m_button1->geometry().bottomLeft()).y() + 1));
    return room;
}

void Form1::Button5_Click()
{
    QApplication::closeAllWindows();
    QCoreApplication::quit();
}
