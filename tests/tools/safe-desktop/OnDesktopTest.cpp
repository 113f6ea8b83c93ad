// The browsing desktop on an X server with a window manager: the desktop window covers
// the screen and stays out of the taskbar, its own windows open whole below its top bar
// and stay above it when it is clicked, and screenshots of the desktop with its start
// panel open, the browser showing a page, the browser above the clicked desktop and the
// player with a file loaded.
// Skips itself unless the wrapper gave it the X server (ctest's safe_desktop_tests.OnDesktop).
#include "tests/support/SandboxDrive.h"
#include "tests/support/WaitFor.h"
#include "tests/tools/safe-desktop/BrowsingSite.h"
#include "tests/tools/safe-desktop/Desktop.h"
#include "tests/tools/safe-desktop/ToneWave.h"
#include "tests/tools/safe-desktop/WindowStates.h"
#include "tools/safe-desktop/Form2.h"
#include "tools/safe-desktop/MediaPlayer.h"
#include "tools/safe-desktop/PictureBox.h"
#include "tools/safe-desktop/frmInternet.h"

#include <QDir>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMediaPlayer>
#include <QScreen>
#include <QSignalSpy>
#include <QWebEngineView>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

using ovtest::Click;
using ovtest::WaitFor;

namespace {

class OnDesktop : public testing::Test {
protected:
    void SetUp() override
    {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            GTEST_SKIP() << "runs on an X server with a window manager (ctest's safe_desktop_tests.OnDesktop)";
        desktop.form.Open();
        ASSERT_TRUE(WaitFor([this] { return desktop.form.isActiveWindow() || desktop.form.isVisible(); }));
        ASSERT_TRUE(WaitFor([this] { return desktop.form.geometry() == desktop.form.screen()->geometry(); }));
    }

    // Lets the window manager and the painters settle, then saves the whole screen, named
    // with the screen's percentage where it is not 100.
    void screenshot(const char* name)
    {
        const int percent = qRound(desktop.form.devicePixelRatioF() * 100);
        const QString file = QString::fromLatin1(name)
            + (percent != 100 ? QStringLiteral("-%1").arg(percent) : QString()) + QStringLiteral(".png");
        WaitFor([] { return false; }, 800);
        QDir().mkpath(QStringLiteral(OV_SCREENSHOT_DIR));
        const QPixmap shot = desktop.form.screen()->grabWindow(0);
        ASSERT_TRUE(shot.save(QStringLiteral(OV_SCREENSHOT_DIR "/") + file));
    }

    // The desktop's own windows, each with the button in the start panel that opens it.
    struct OwnWindow {
        const char* name;
        Button* opens;
        std::function<QWidget*()> opened;
    };
    std::vector<OwnWindow> ownWindows()
    {
        return { { "player", desktop.form.Button3(), [this] { return desktop.form.Player(); } },
            { "browser", desktop.form.Button4(), [this] { return desktop.form.Browser(); } } };
    }

    QWidget* open(const OwnWindow& window)
    {
        if (!desktop.form.PictureStart()->isVisible())
            Click(desktop.form.Button2());
        Click(window.opens);
        return window.opened();
    }

    ovtest::Desktop desktop;
};

} // namespace

TEST_F(OnDesktop, TheDesktopCoversTheScreenOutOfTheTaskbarWithItsStartPanelOpen)
{
    const QStringList states = ovtest::WindowStates(desktop.form);
    EXPECT_TRUE(states.contains(QStringLiteral("_NET_WM_STATE_SKIP_TASKBAR"))) << states.join(' ').toStdString();
    EXPECT_TRUE(states.contains(QStringLiteral("_NET_WM_STATE_FULLSCREEN"))) << states.join(' ').toStdString();
    Click(desktop.form.Button2());
    ASSERT_TRUE(desktop.form.PictureStart()->isVisible());
    screenshot("sheltrix-desktop-start-panel");
}

TEST_F(OnDesktop, TheBrowserShowsAPage)
{
    ovtest::LocalWebServer server;
    ovtest::ServeBrowsingSite(server);
    Click(desktop.form.Button2());
    Click(desktop.form.Button4());
    frmInternet* browser = desktop.form.Browser();
    ASSERT_NE(browser, nullptr);
    QSignalSpy loads(browser->WebBrowser1(), &QWebEngineView::loadFinished);
    browser->Text1()->setText(ovtest::UrlOf(server, "/a").toString());
    Click(browser->Button3());
    // The browser engine starts its processes for the first page: slow on a busy machine.
    ASSERT_TRUE(WaitFor([&] { return !loads.isEmpty(); }, 30000));
    EXPECT_TRUE(loads.first().at(0).toBool());
    EXPECT_FALSE(ovtest::WindowStates(*browser).contains(QStringLiteral("_NET_WM_STATE_SKIP_TASKBAR")));
    screenshot("sheltrix-browser");
}

TEST_F(OnDesktop, ThePlayerHasAFileLoaded)
{
    ovtest::SandboxDrive drive;
    desktop.chooser.answers = { drive.write("Music\\tone.wav", ovtest::ToneWave()) };
    Click(desktop.form.Button2());
    Click(desktop.form.Button3());
    Form2* player = desktop.form.Player();
    ASSERT_NE(player, nullptr);
    EXPECT_TRUE(ovtest::WindowStates(*player).contains(QStringLiteral("_NET_WM_STATE_SKIP_TASKBAR")));
    Click(player->Button1());
    ASSERT_TRUE(WaitFor([&] { return player->WMP1()->player()->mediaStatus() == QMediaPlayer::LoadedMedia; }));
    screenshot("sheltrix-player");
}

TEST_F(OnDesktop, ItsWindowsStayAboveTheDesktopWhenTheDesktopIsClicked)
{
    for (const OwnWindow& each : ownWindows()) {
        SCOPED_TRACE(each.name);
        QWidget* window = open(each);
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(WaitFor([&] { return ovtest::StackedAbove(*window, desktop.form); }));
        // The wallpaper far from the window, then "Start": either click raised the desktop
        // over the window, and with no taskbar nothing brought the window back.
        const QRect screen = desktop.form.screen()->geometry();
        const QPoint wallpaper = screen.bottomRight() - QPoint(20, 20);
        const QPoint start = desktop.form.Button2()->mapToGlobal(desktop.form.Button2()->rect().center());
        for (const QPoint at : { wallpaper, start }) {
            const QRect frame = window->frameGeometry();
            ASSERT_FALSE(frame.contains(at)) << frame.x() << "," << frame.y() << " " << frame.width() << "x"
                                             << frame.height() << " holds " << at.x() << "," << at.y();
            ovtest::ClickOnScreen(at);
            WaitFor([] { return false; }, 600);
            EXPECT_TRUE(ovtest::StackedAbove(*window, desktop.form)) << "after a click at " << at.x() << "," << at.y();
            EXPECT_TRUE(window->isVisible());
            if (at == wallpaper && window == desktop.form.Browser())
                screenshot("sheltrix-browser-above-desktop");
        }
        window->close();
    }
}

// Each window opens whole on the screen and below the top bar, its frame included: at
// twice the size the browser is taller than a 1,080-pixel screen.
TEST_F(OnDesktop, ItsWindowsOpenWholeBelowTheTopBar)
{
    QRect room = desktop.form.screen()->availableGeometry();
    room.setTop(desktop.form.Button1()->mapToGlobal(QPoint(0, desktop.form.Button1()->height())).y());
    for (const OwnWindow& each : ownWindows()) {
        SCOPED_TRACE(each.name);
        QWidget* window = open(each);
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(WaitFor([&] { return window->frameGeometry() != window->geometry(); })) << "never framed";
        const bool inside = WaitFor([&] { return room.contains(window->frameGeometry()); });
        const QRect frame = window->frameGeometry();
        EXPECT_TRUE(inside) << frame.x() << "," << frame.y() << " " << frame.width() << "x" << frame.height()
                            << " outside " << room.x() << "," << room.y() << " " << room.width() << "x"
                            << room.height();
        window->close();
    }
}
