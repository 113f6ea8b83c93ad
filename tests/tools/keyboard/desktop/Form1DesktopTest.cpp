// The keyboard program on an X desktop with a window manager: xdotool clicks its keys
// while a text window of this test holds the focus. The text arrives exactly, under
// layouts that put the characters on other keys or lack them, and the focus never
// moves. Runs under tests/support/with-own-display.sh and with-window-manager.sh
// (ctest's keyboard_desktop_tests.UnderWindowManager).
#include "tests/support/WaitFor.h"
#include "tests/tools/keyboard/RecordingKeystrokes.h"
#include "tools/keyboard/Form1.h"
#include "tools/keyboard/KeyLayout.h"

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QProcess>
#include <QScreen>
#include <gtest/gtest.h>

#include <X11/Xlib.h>

namespace {

using ovtest::WaitFor;

// Runs a helper program to its end; its output, or nothing when it failed.
std::optional<QString> RunHelper(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(20000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return std::nullopt;
    return QString::fromLocal8Bit(process.readAllStandardOutput());
}

QColor ScreenColourAt(QPoint point)
{
    return QGuiApplication::primaryScreen()->grabWindow(0, point.x(), point.y(), 1, 1).toImage().pixelColor(0, 0);
}

class KeyboardOnDesktop : public testing::Test {
protected:
    void SetUp() override
    {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            GTEST_SKIP() << "runs on an X server with a window manager (ctest's keyboard_desktop_tests)";
        m_display = XOpenDisplay(nullptr);
        ASSERT_NE(m_display, nullptr);
        ASSERT_TRUE(RunHelper(QStringLiteral("setxkbmap"), { QStringLiteral("us") }));

        editor.setWindowTitle(QStringLiteral("typed into"));
        editor.setGeometry(600, 500, 400, 200);
        editor.show();
        editor.activateWindow();
        ASSERT_TRUE(WaitFor([this] { return EditorHoldsFocus(); })) << "the text window never got the focus";

        keyboard.start(QStringLiteral(OV_KEYBOARD_PROGRAM), {});
        ASSERT_TRUE(keyboard.waitForStarted());
        const auto found = RunHelper(QStringLiteral("xdotool"),
            { "search", "--sync", "--onlyvisible", "--name", QStringLiteral("^%1$").arg(Form1::Caption) });
        ASSERT_TRUE(found);
        keyboardWindow = found->section('\n', 0, 0).toULong();
        ASSERT_NE(keyboardWindow, 0u);
        // The window manager frames the window, its title bar on the screen.
        ASSERT_TRUE(WaitFor([this] { return ClientOrigin().y() > 0; }))
            << "the client area stays at " << ClientOrigin().x() << "," << ClientOrigin().y();
        origin = ClientOrigin();
    }

    void TearDown() override
    {
        if (keyboard.state() != QProcess::NotRunning) {
            keyboard.kill();
            keyboard.waitForFinished();
        }
        if (m_display)
            XCloseDisplay(m_display);
    }

    QPoint ClientOrigin() const
    {
        int x = 0;
        int y = 0;
        Window child = 0;
        XTranslateCoordinates(m_display, keyboardWindow, DefaultRootWindow(m_display), 0, 0, &x, &y, &child);
        return QPoint(x, y);
    }

    bool EditorHoldsFocus() const
    {
        Window focus = 0;
        int revert = 0;
        XGetInputFocus(m_display, &focus, &revert);
        return QGuiApplication::focusWindow() == editor.windowHandle() && focus == editor.winId();
    }

    static QPoint Centre(const KeyLayout::Key& key) { return { key.left + key.width / 2, key.top + key.height / 2 }; }

    static const KeyLayout::Key& KeyCaptioned(std::string_view caption)
    {
        for (const KeyLayout::Key& key : KeyLayout::Keys())
            if (key.caption == caption)
                return key;
        throw std::invalid_argument("no such key");
    }

    // A point of the keyboard's client area on the screen.
    QPoint OnScreen(QPoint client) const { return origin + client; }

    void Click(QPoint client)
    {
        const QPoint at = OnScreen(client);
        ASSERT_TRUE(RunHelper(QStringLiteral("xdotool"),
            { "mousemove", "--sync", QString::number(at.x()), QString::number(at.y()), "click", "1" }));
    }

    Display* m_display = nullptr;
    QPlainTextEdit editor;
    QProcess keyboard;
    unsigned long keyboardWindow = 0;
    QPoint origin;
};

TEST_F(KeyboardOnDesktop, StaysOnTopAndLeavesTheFocusWhereItWas)
{
    const auto state = RunHelper(QStringLiteral("xprop"), { "-id", QString::number(keyboardWindow), "_NET_WM_STATE", "WM_HINTS" });
    ASSERT_TRUE(state);
    EXPECT_TRUE(state->contains(QStringLiteral("_NET_WM_STATE_ABOVE"))) << state->toStdString();
    EXPECT_TRUE(state->contains(QStringLiteral("accepts input or input focus: False"))) << state->toStdString();
    EXPECT_TRUE(EditorHoldsFocus());
}

class EveryKeyUnderLayout : public KeyboardOnDesktop, public testing::WithParamInterface<const char*> { };

TEST_P(EveryKeyUnderLayout, TypesItsCharacterAndKeepsTheFocus)
{
    ASSERT_TRUE(RunHelper(QStringLiteral("setxkbmap"), { QString::fromLatin1(GetParam()) }));
    // This process learns of the new map through its events.
    WaitFor([] { return false; }, 300);
    QString expected;
    for (const KeyLayout::Key& key : KeyLayout::Keys()) {
        if (key.caption == "<Back")
            expected.chop(1);
        else if (key.caption == "Tab")
            expected += '\t';
        else if (key.caption == "Enter")
            expected += '\n';
        else
            expected += QLatin1Char(key.caption[0]);
        Click(Centre(key));
        ASSERT_TRUE(WaitFor([&] { return editor.toPlainText() == expected; }, 5000))
            << "after \"" << key.caption << "\": " << editor.toPlainText().toStdString();
        ASSERT_TRUE(EditorHoldsFocus()) << "lost after \"" << key.caption << "\"";
    }
    EXPECT_EQ(editor.toPlainText(), QStringLiteral("123456789\tqwertyuiop\nasdfghjklzxcvbnm,.- "));
}

// us has every character on its keys; de moves y, z and the minus sign; ru has no
// Latin letters at all, so they go through a lent key code.
INSTANTIATE_TEST_SUITE_P(Layouts, EveryKeyUnderLayout, testing::Values("us", "de", "ru"));

TEST_F(KeyboardOnDesktop, ClicksOffTheKeysTypeNothing)
{
    const KeyLayout::Key& one = KeyCaptioned("1");
    const KeyLayout::Key& two = KeyCaptioned("2");
    const QPoint offKeys[] = {
        { one.left + one.width + 3, one.top + 5 }, // between two keys
        { two.left, two.top + 5 }, // on a key's left border
        { two.left + 5, two.top + two.height }, // on a key's bottom border
        { 4, KeyLayout::ClientHeight - 4 }, // the empty corner
    };
    for (const QPoint& point : offKeys) {
        Click(point);
        WaitFor([] { return false; }, 400);
        EXPECT_EQ(editor.toPlainText(), QString()) << point.x() << "," << point.y();
        EXPECT_TRUE(EditorHoldsFocus()) << point.x() << "," << point.y();
    }
    // The same clicks reach the keyboard: one on a key types.
    Click(Centre(two));
    EXPECT_TRUE(WaitFor([this] { return editor.toPlainText() == QStringLiteral("2"); }, 5000));
}

TEST_F(KeyboardOnDesktop, KeyUnderThePointerIsGreenAndBlueWhilePressed)
{
    QDir().mkpath(QStringLiteral(OV_SCREENSHOT_DIR));
    const KeyLayout::Key& k = KeyCaptioned("k");
    const KeyLayout::Key& j = KeyCaptioned("j");
    // Inside the key's border, clear of its caption.
    const QPoint kFace = OnScreen({ k.left + 3, k.top + 3 });
    const QPoint jFace = OnScreen({ j.left + 3, j.top + 3 });
    const QRect shot(origin - QPoint(20, 40), QSize(KeyLayout::ClientWidth + 40, KeyLayout::ClientHeight + 60));
    const auto save = [&shot](const char* name) {
        EXPECT_TRUE(QGuiApplication::primaryScreen()
                        ->grabWindow(0, shot.x(), shot.y(), shot.width(), shot.height())
                        .save(QStringLiteral(OV_SCREENSHOT_DIR "/") + QLatin1String(name)));
    };
    const QPoint centre = OnScreen(Centre(k));
    const auto xdotool = [](const QStringList& arguments) { return RunHelper(QStringLiteral("xdotool"), arguments).has_value(); };

    ASSERT_TRUE(xdotool({ "mousemove", "--sync", QString::number(centre.x()), QString::number(centre.y()) }));
    EXPECT_TRUE(WaitFor([&] { return ScreenColourAt(kFace) == QColor(0, 255, 0); }, 5000)) << "hover";
    EXPECT_EQ(ScreenColourAt(jFace), QColor(212, 208, 200));
    save("keyboard-hovered-key.png");

    ASSERT_TRUE(xdotool({ "mousedown", "1" }));
    EXPECT_TRUE(WaitFor([&] { return ScreenColourAt(kFace) == QColor(0, 0, 255); }, 5000)) << "pressed";
    EXPECT_EQ(ScreenColourAt(jFace), QColor(212, 208, 200));
    save("keyboard-pressed-key.png");

    ASSERT_TRUE(xdotool({ "mouseup", "1" }));
    EXPECT_TRUE(WaitFor([&] { return ScreenColourAt(kFace) == QColor(0, 255, 0); }, 5000)) << "released";
    EXPECT_TRUE(WaitFor([this] { return editor.toPlainText() == QStringLiteral("k"); }, 5000));

    // Off the keyboard every key is back at rest.
    ASSERT_TRUE(xdotool({ "mousemove", "--sync", "900", "900" }));
    EXPECT_TRUE(WaitFor([&] { return ScreenColourAt(kFace) == QColor(212, 208, 200); }, 5000)) << "left";
    EXPECT_TRUE(EditorHoldsFocus());
}

// A Wayland desktop lets no program type into another's windows: the program says so
// in a message box and ends without showing the keyboard.
// The window manager's title bar is no part of the keyboard, whatever its height.
TEST(KeyboardFrame, TheTitleBarIsLeftOutOfTheKeyboardArea)
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        GTEST_SKIP() << "runs on an X server with a window manager (ctest's keyboard_desktop_tests)";
    ovtest::RecordingKeystrokes keystrokes;
    Form1 window(keystrokes);
    window.show();
    ASSERT_TRUE(WaitFor([&window] { return window.geometry().top() > window.frameGeometry().top(); }))
        << "the window manager never framed the window";
    const QRect client = window.geometry();
    const QRect frame = window.frameGeometry();
    const int middle = client.center().x();
    EXPECT_FALSE(window.IsPointOnKeyboard({ middle, frame.top() + 1 }));
    EXPECT_FALSE(window.IsPointOnKeyboard({ middle, client.top() - 1 }));
    EXPECT_TRUE(window.IsPointOnKeyboard({ middle, client.top() + 1 }));
    EXPECT_TRUE(window.IsPointOnKeyboard(client.center()));
}

TEST(KeyboardOnWayland, SaysItCannotWorkAndEnds)
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        GTEST_SKIP() << "runs on an X server with a window manager (ctest's keyboard_desktop_tests)";
    QProcess keyboard;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("WAYLAND_DISPLAY"), QStringLiteral("wayland-0"));
    keyboard.setProcessEnvironment(environment);
    keyboard.start(QStringLiteral(OV_KEYBOARD_PROGRAM), {});
    ASSERT_TRUE(keyboard.waitForStarted());
    const auto found = RunHelper(QStringLiteral("xdotool"),
        { "search", "--sync", "--onlyvisible", "--name", QStringLiteral("^%1$").arg(Form1::Caption) });
    ASSERT_TRUE(found);
    const QString box = found->section('\n', 0, 0);
    const auto geometry = RunHelper(QStringLiteral("xdotool"), { "getwindowgeometry", box });
    ASSERT_TRUE(geometry);
    EXPECT_FALSE(geometry->contains(QStringLiteral("569x183"))) << "the keyboard came up";
    // The box holds the focus; Enter answers it.
    ASSERT_TRUE(RunHelper(QStringLiteral("xdotool"), { "windowfocus", "--sync", box, "key", "Return" }));
    ASSERT_TRUE(keyboard.waitForFinished(10000));
    EXPECT_EQ(keyboard.exitCode(), 1);
}

} // namespace
