// The keyboard window's mouse handling: the key under the pointer turns green, blue
// while pressed, and types; the keyboard map is given back after a pause.
#include "tools/keyboard/Form1.h"
#include "platform/gui/ProgramIcons.h"
#include "tests/support/CaptionFit.h"
#include "tests/support/WaitFor.h"
#include "tests/tools/keyboard/RecordingKeystrokes.h"
#include "tools/keyboard/KeyLayout.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <gtest/gtest.h>

namespace {

// Key colours as read from each key's Window palette role: grey at rest, green under the pointer,
// blue while pressed.
const QColor Rest(212, 208, 200);
const QColor Green(0, 255, 0);
const QColor Blue(0, 0, 255);

// Each test gets a shown Form1 that types into a RecordingKeystrokes, so keystrokes and keymap
// restores are counted instead of sent.
class KeyboardWindow : public testing::Test {
protected:
    KeyboardWindow() { window.show(); }

    void Mouse(QEvent::Type type, QPoint at, Qt::MouseButton button = Qt::NoButton)
    {
        // Only a press carries its button as held; moves and releases report no held buttons, as
        // after a real release.
        const Qt::MouseButtons held = type == QEvent::MouseButtonPress ? Qt::MouseButtons(button) : Qt::NoButton;
        // The screen point comes from mapToGlobal so it agrees with the local one. The window
        // checks the screen point against its keyboard area, as the off-area press test shows.
        QMouseEvent event(type, at, window.mapToGlobal(at), button, held, Qt::NoModifier);
        QApplication::sendEvent(&window, &event);
    }

    static std::size_t Index(std::string_view caption)
    {
        // A linear search by caption. An unknown caption throws, so a mistyped name fails the test
        // instead of indexing past the table.
        for (std::size_t i = 0; i < KeyLayout::Keys().size(); ++i)
            if (KeyLayout::Keys()[i].caption == caption)
                return i;
        throw std::invalid_argument("no such key");
    }

    static QPoint Centre(std::string_view caption)
    {
        const KeyLayout::Key& key = KeyLayout::Keys()[Index(caption)];
        // Uses integer halves. For "2" at left 96, width 33, top 16 and height 25, this gives
        // (112, 28), well inside the strict hit test.
        return { key.left + key.width / 2, key.top + key.height / 2 };
    }

    QColor Colour(std::size_t index) const { return window.key(index)->palette().color(QPalette::Window); }

    // The keys not of the given colour, by caption.
    std::string Differing(const QColor& colour, std::size_t except = SIZE_MAX) const
    {
        // Each caption is followed by a space, so an empty result means every key but the excepted
        // one has the colour. The default SIZE_MAX matches no index and excepts none.
        std::string found;
        for (std::size_t i = 0; i < KeyLayout::Keys().size(); ++i)
            if (i != except && Colour(i) != colour)
                found += std::string(KeyLayout::Keys()[i].caption) + " ";
        return found;
    }

    // keystrokes is declared first, so it is built before the window that takes it and destroyed
    // after it.
    ovtest::RecordingKeystrokes keystrokes;
    Form1 window { keystrokes };
};

TEST_F(KeyboardWindow, IsAFixedTopmostWindowThatNeverTakesTheFocus)
{
    EXPECT_EQ(window.windowTitle(), QStringLiteral("On-Screen KeyBoard"));
    EXPECT_EQ(window.size(), QSize(569, 183));
    // Equal minimum and maximum sizes keep the window fixed.
    EXPECT_EQ(window.minimumSize(), window.maximumSize());
    EXPECT_TRUE(window.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(window.windowFlags().testFlag(Qt::WindowDoesNotAcceptFocus));
    EXPECT_TRUE(window.testAttribute(Qt::WA_ShowWithoutActivating));
    EXPECT_FALSE(window.windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_FALSE(window.windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    // The icon is compared through its 32 by 32 image.
    EXPECT_EQ(window.windowIcon().pixmap(32, 32).toImage(), ProgramIcons::Keyboard().pixmap(32, 32).toImage());
    // Before any mouse event, every key is at rest.
    EXPECT_EQ(Differing(Rest), "");
}

TEST_F(KeyboardWindow, EveryKeysCaptionFits)
{
    EXPECT_EQ(ovtest::ClippedCaptions(window), std::vector<std::string> {});
}

TEST_F(KeyboardWindow, TheKeyUnderThePointerIsGreenThenBlueWhilePressedAndTypes)
{
    const std::size_t k = Index("k");
    // Hovering colours the key but types nothing.
    Mouse(QEvent::MouseMove, Centre("k"));
    EXPECT_EQ(Colour(k), Green);
    EXPECT_EQ(Differing(Rest, k), "");
    EXPECT_TRUE(keystrokes.typed.empty());

    // The key types on the press, not on the release.
    Mouse(QEvent::MouseButtonPress, Centre("k"), Qt::LeftButton);
    EXPECT_EQ(Colour(k), Blue);
    EXPECT_EQ(Differing(Rest, k), "");
    EXPECT_EQ(keystrokes.typed, std::vector<std::string> { "k" });

    // Releasing while still over the key goes back to green.
    Mouse(QEvent::MouseButtonRelease, Centre("k"), Qt::LeftButton);
    EXPECT_EQ(Colour(k), Green);

    // Moving on leaves only the new key green.
    Mouse(QEvent::MouseMove, Centre("Enter"));
    EXPECT_EQ(Colour(Index("Enter")), Green);
    EXPECT_EQ(Differing(Rest, Index("Enter")), "");

    // Leaving the window puts every key back at rest and types nothing more.
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&window, &leave);
    EXPECT_EQ(Differing(Rest), "");
    EXPECT_EQ(keystrokes.typed, std::vector<std::string> { "k" });
}

TEST_F(KeyboardWindow, PressesOffTheKeysOrWithOtherButtonsTypeNothing)
{
    const KeyLayout::Key& one = KeyLayout::Keys()[Index("1")];
    // Three pixels right of "1" lies in the gap before the next key, and one.left is the key's own
    // border, which the strict hit test leaves out. So neither press colours or types anything.
    Mouse(QEvent::MouseButtonPress, { one.left + one.width + 3, one.top + 5 }, Qt::LeftButton);
    Mouse(QEvent::MouseButtonPress, { one.left, one.top + 5 }, Qt::LeftButton);
    EXPECT_EQ(Differing(Rest), "");
    // A right-button press over a key still shows hover green but types nothing.
    Mouse(QEvent::MouseButtonPress, Centre("a"), Qt::RightButton);
    EXPECT_EQ(Colour(Index("a")), Green);
    EXPECT_TRUE(keystrokes.typed.empty());
}

// The area is every point below the client area's top row down to the frame's bottom row, and
// right of the frame's left column up to its right column. The cases pin each of these edges.
TEST_F(KeyboardWindow, TheKeyboardAreaIsTheFrameBelowTheClientAreasTop)
{
    window.move(100, 200);
    const QRect frame = window.frameGeometry();
    const QRect client = window.geometry();
    const int middle = client.center().x();
    const struct {
        const char* where;
        QPoint point;
        bool onKeyboard;
    } cases[] = {
        { "the middle", client.center(), true },
        { "just below the client area's top", { middle, client.top() + 1 }, true },
        { "the bottom row of the frame", { middle, frame.bottom() }, true },
        { "the left column of the frame", { frame.left(), client.center().y() }, false },
        { "the right column of the frame", { frame.right(), client.center().y() }, true },
        { "right of the frame", { frame.right() + 1, client.center().y() }, false },
        { "the client area's top row", { middle, client.top() }, false },
        { "below the frame", { middle, frame.bottom() + 1 }, false },
        { "above the window", { middle, frame.top() - 50 }, false },
    };
    for (const auto& c : cases)
        EXPECT_EQ(window.IsPointOnKeyboard(c.point), c.onKeyboard) << c.where;
}

// A press the window is handed with a screen point off the keyboard types nothing.
TEST_F(KeyboardWindow, APressOffTheKeyboardAreaTypesNothing)
{
    window.move(100, 200);
    // The press pairs the local centre of "k" with a screen y of 200, where move put the window's
    // top edge, which lies outside the keyboard area, so nothing types. The same local point sent
    // through Mouse, with a matching screen point, types k.
    const QPoint key = Centre("k");
    QMouseEvent press(QEvent::MouseButtonPress, key, QPoint(100 + key.x(), 200), Qt::LeftButton, Qt::LeftButton,
        Qt::NoModifier);
    QApplication::sendEvent(&window, &press);
    EXPECT_TRUE(keystrokes.typed.empty());
    Mouse(QEvent::MouseButtonPress, key, Qt::LeftButton);
    EXPECT_EQ(keystrokes.typed, std::vector<std::string> { "k" });
}

TEST_F(KeyboardWindow, GivesTheKeyboardMapBackAPauseAfterTheLastKey)
{
    Mouse(QEvent::MouseButtonPress, Centre("q"), Qt::LeftButton);
    Mouse(QEvent::MouseButtonPress, Centre("w"), Qt::LeftButton);
    // Not at once: the receiving program reads the map when the keystroke arrives.
    EXPECT_EQ(keystrokes.restores, 0);
    // Waits up to 5 s for the first restore, then twice the restore delay more to show there is no
    // second one: the two quick presses share a single restore.
    EXPECT_TRUE(ovtest::WaitFor([this] { return keystrokes.restores > 0; }, 5000));
    ovtest::WaitFor([] { return false; }, Form1::KeymapRestoreDelayMs * 2);
    EXPECT_EQ(keystrokes.restores, 1);
    EXPECT_EQ(keystrokes.typed, (std::vector<std::string> { "q", "w" }));
}

} // namespace
