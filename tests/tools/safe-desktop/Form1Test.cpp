// The desktop window: the start panel, the two windows it opens one at a time, and Exit.
#include "tests/support/UnnamedControls.h"
#include "tests/support/WaitFor.h"
#include "tests/tools/safe-desktop/Desktop.h"
#include "tools/safe-desktop/Form2.h"
#include "tools/safe-desktop/PictureBox.h"
#include "tools/safe-desktop/frmInternet.h"

#include <QApplication>
#include <QLineEdit>
#include <gtest/gtest.h>

using ovtest::Click;
using ovtest::Desktop;

namespace {

// A point of the wallpaper that nothing lies over.
void ClickWallpaper(Form1& form)
{
    QTest::mouseClick(form.Image1(), Qt::LeftButton, {}, form.Image1()->rect().center());
}

// The desktop shown with the player and the browser opened from its start panel.
void OpenBoth(Desktop& desktop)
{
    // Button2 opens the start panel, whose Button3 and Button4 open the player and the browser.
    desktop.form.show();
    Click(desktop.form.Button2());
    Click(desktop.form.Button3());
    Click(desktop.form.Button4());
    // A failed ASSERT here only returns from this helper, so callers wrap it in
    // ASSERT_NO_FATAL_FAILURE to stop the test as well.
    ASSERT_NE(desktop.form.Player(), nullptr);
    ASSERT_NE(desktop.form.Browser(), nullptr);
}

} // namespace

TEST(Form1, StartTogglesThePanelAndTheWallpaperOnlyHidesIt)
{
    Desktop desktop;
    desktop.form.show();
    QWidget* panel = desktop.form.PictureStart();
    // The panel starts hidden; a wallpaper click while it is hidden leaves it hidden, and each
    // Button2 click flips it.
    ASSERT_FALSE(panel->isVisible());

    ClickWallpaper(desktop.form);
    EXPECT_FALSE(panel->isVisible());
    Click(desktop.form.Button2());
    EXPECT_TRUE(panel->isVisible());
    Click(desktop.form.Button2());
    EXPECT_FALSE(panel->isVisible());
    Click(desktop.form.Button2());
    EXPECT_TRUE(panel->isVisible());
    ClickWallpaper(desktop.form);
    EXPECT_FALSE(panel->isVisible());
}

TEST(Form1, EachPanelButtonKeepsOneWindowAndAClosedOneComesBackNew)
{
    struct Case {
        // Each case reaches its opening button through a member function pointer and its window
        // and text box through plain functions, so one loop checks both the player (Form2) and the
        // browser (frmInternet).
        Button* (Form1::*button)() const;
        QWidget* (*window)(const Form1&);
        QLineEdit* (*text)(QWidget*);
        QString startText;
    };
    // The browser's box starts with "Http:" and two backslashes (each doubled in the C++ literal);
    // the player's starts empty.
    const Case cases[] = {
        { &Form1::Button3, [](const Form1& f) -> QWidget* { return f.Player(); },
            [](QWidget* w) { return static_cast<Form2*>(w)->Text1(); }, QString() },
        { &Form1::Button4, [](const Form1& f) -> QWidget* { return f.Browser(); },
            [](QWidget* w) { return static_cast<frmInternet*>(w)->Text1(); }, QStringLiteral("Http:\\\\") },
    };
    for (const Case& c : cases) {
        Desktop desktop;
        desktop.form.show();
        Click(desktop.form.Button2());
        Button* opener = (desktop.form.*c.button)();
        // No window exists until its button is first clicked.
        ASSERT_EQ(c.window(desktop.form), nullptr);

        Click(opener);
        QWidget* first = c.window(desktop.form);
        ASSERT_NE(first, nullptr);
        EXPECT_TRUE(first->isVisible());
        EXPECT_EQ(c.text(first)->text(), c.startText);
        // Typed text shows that the second click gives back the same window unchanged rather than
        // a fresh one.
        c.text(first)->setText(QStringLiteral("typed"));
        Click(opener);
        EXPECT_EQ(c.window(desktop.form), first);
        EXPECT_EQ(c.text(first)->text(), QStringLiteral("typed"));

        first->close();
        // The getter turns null only some time after close, so it is polled; a later click then
        // builds a new window holding the starting text again.
        ASSERT_TRUE(ovtest::WaitFor([&] { return c.window(desktop.form) == nullptr; }));
        Click(opener);
        ASSERT_NE(c.window(desktop.form), nullptr);
        EXPECT_EQ(c.text(c.window(desktop.form))->text(), c.startText);
        // Each case closes the window it reopened before the next case builds a new Desktop.
        c.window(desktop.form)->close();
    }
}

TEST(Form1, ExitClosesEveryWindowWithoutAQuestion)
{
    Desktop desktop;
    ASSERT_NO_FATAL_FAILURE(OpenBoth(desktop));

    // Button5 is Exit: the form hides at once and both window getters turn null afterwards, with
    // no dialog to answer in between.
    Click(desktop.form.Button5());
    EXPECT_FALSE(desktop.form.isVisible());
    ASSERT_TRUE(ovtest::WaitFor([&] { return desktop.form.Player() == nullptr && desktop.form.Browser() == nullptr; }));
}

TEST(Form1, TheTopBarSpansTheWindowAsTheWallpaperDoes)
{
    Desktop desktop;
    desktop.form.show();
    for (const QSize screen : { QSize(1920, 1080), QSize(1024, 768), QSize(2560, 1440) }) {
        desktop.form.resize(screen);
        EXPECT_EQ(desktop.form.Image1()->width(), screen.width());
        // For each size, the wallpaper is as wide as the window and Button1 sits at the top-left,
        // as wide as the window and as tall as Button2.
        EXPECT_EQ(desktop.form.Button1()->geometry(), QRect(0, 0, screen.width(), desktop.form.Button2()->height()));
    }
}

// A screen reader names every control of the desktop, the player and the browser: the
// top bar, the player's picture buttons and sliders, and the text boxes included.
TEST(Form1, EveryControlOfItsWindowsHasAName)
{
    Desktop desktop;
    ASSERT_NO_FATAL_FAILURE(OpenBoth(desktop));
    for (QWidget* window :
        std::initializer_list<QWidget*> { &desktop.form, desktop.form.Player(), desktop.form.Browser() })
        EXPECT_EQ(ovtest::UnnamedControls(*window), std::vector<std::string> {}) << window->objectName().toStdString();
}
