// The browsing desktop on an X server with a window manager: the desktop window covers
// the screen and stays out of the taskbar, its own windows stay above it when it is
// clicked, and screenshots of the desktop with its
// start panel open, the browser showing a page and the player with a file loaded.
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
#include <gtest/gtest.h>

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

    // Lets the window manager and the painters settle, then saves the whole screen.
    void screenshot(const char* name)
    {
        WaitFor([] { return false; }, 800);
        QDir().mkpath(QStringLiteral(OV_SCREENSHOT_DIR));
        const QPixmap shot = desktop.form.screen()->grabWindow(0);
        ASSERT_TRUE(shot.save(QStringLiteral(OV_SCREENSHOT_DIR "/") + QLatin1String(name)));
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
    screenshot("sheltrix-desktop-start-panel.png");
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
    ASSERT_TRUE(WaitFor([&] { return !loads.isEmpty(); }));
    EXPECT_TRUE(loads.first().at(0).toBool());
    EXPECT_FALSE(ovtest::WindowStates(*browser).contains(QStringLiteral("_NET_WM_STATE_SKIP_TASKBAR")));
    screenshot("sheltrix-browser.png");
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
    screenshot("sheltrix-player.png");
}

TEST_F(OnDesktop, ThePlayerStaysAboveTheDesktopWhenTheDesktopIsClicked)
{
    Click(desktop.form.Button2());
    Click(desktop.form.Button3());
    Form2* player = desktop.form.Player();
    ASSERT_NE(player, nullptr);
    ASSERT_TRUE(WaitFor([&] { return ovtest::StackedAbove(*player, desktop.form); }));
    // The wallpaper far from the player, then "Start": either click raised the desktop
    // over the player, and with no taskbar nothing brought the player back.
    const QRect screen = desktop.form.screen()->geometry();
    const QPoint wallpaper = screen.bottomRight() - QPoint(20, 20);
    const QPoint start = desktop.form.Button2()->mapToGlobal(desktop.form.Button2()->rect().center());
    for (const QPoint at : { wallpaper, start }) {
        ASSERT_FALSE(player->frameGeometry().contains(at));
        ovtest::ClickOnScreen(at);
        WaitFor([] { return false; }, 600);
        EXPECT_TRUE(ovtest::StackedAbove(*player, desktop.form)) << "after a click at " << at.x() << "," << at.y();
        EXPECT_TRUE(player->isVisible());
    }
}
