// Button input through the window's own events: hover, presses and clicks with the
// mouse and the keyboard, check buttons, focus, and the events raised in their order.
#include "controls/button/Button.h"
#include "tests/controls/button/ButtonTestSupport.h"

#include <QApplication>
#include <QMouseEvent>
#include <gtest/gtest.h>

using namespace buttontest;

namespace {

// Three distinct face colours, so one pixel tells rest, pressed and hover apart.
constexpr OvColor Rest = Rgb(200, 0, 0);
constexpr OvColor Pressed = Rgb(0, 200, 0);
constexpr OvColor Hover = Rgb(0, 0, 200);

// A 100 x 40 button whose face colour tells its state, with every event it raises logged.
class Fixture : public testing::Test {
protected:
    void SetUp() override
    {
        // Each mouse event logs its name, button code, shift code and position; MouseDown and
        // MouseUp also note the face seen from inside the handler, which shows whether the repaint
        // came first.
        MakePlain(button, 100, 40);
        button.setBackColor(Rest);
        button.setBackColorPressed(Pressed);
        button.setBackColorHover(Hover);
        // QString::number drops a zero fraction, so a float 12 prints as 12 and a press at (12,
        // 11) logs as 12,11.
        auto point = [](float x, float y) { return QString::number(x) + "," + QString::number(y); };
        QObject::connect(&button, &Button::Click, [this] { log << "Click"; });
        QObject::connect(&button, &Button::DblClick, [this] { log << "DblClick"; });
        QObject::connect(&button, &Button::MouseDown, [this, point](std::int16_t b, std::int16_t s, float x, float y) {
            log << QStringLiteral("MouseDown %1 %2 %3").arg(b).arg(s).arg(point(x, y));
            faceAtEvent = face();
        });
        QObject::connect(&button, &Button::MouseUp, [this, point](std::int16_t b, std::int16_t s, float x, float y) {
            log << QStringLiteral("MouseUp %1 %2 %3").arg(b).arg(s).arg(point(x, y));
            faceAtEvent = face();
        });
        QObject::connect(&button, &Button::MouseMove, [this, point](std::int16_t b, std::int16_t s, float x, float y) {
            log << QStringLiteral("MouseMove %1 %2 %3").arg(b).arg(s).arg(point(x, y));
        });
        // Key events log the key code and shift code, KeyPress only its character code.
        QObject::connect(&button, &Button::KeyDown,
            [this](std::int16_t k, std::int16_t s) { log << QStringLiteral("KeyDown %1 %2").arg(k).arg(s); });
        QObject::connect(
            &button, &Button::KeyPress, [this](std::int16_t k) { log << QStringLiteral("KeyPress %1").arg(k); });
        QObject::connect(&button, &Button::KeyUp,
            [this](std::int16_t k, std::int16_t s) { log << QStringLiteral("KeyUp %1 %2").arg(k).arg(s); });
    }

    // Samples the point (50, 20), the middle of the 100 x 40 face.
    OvColor face() const { return PixelAt(button, 50, 20); }

    void mouse(QEvent::Type type, QPoint at, Qt::MouseButton which = Qt::LeftButton,
        Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        // Press and double-click hold the named button; release and move hold none, unless
        // dragging is set, when a move carries the left button as a real drag would.
        Qt::MouseButtons held = type == QEvent::MouseButtonRelease || type == QEvent::MouseMove ? Qt::NoButton : which;
        if (type == QEvent::MouseMove && dragging)
            held = Qt::LeftButton;
        QMouseEvent event(type, QPointF(at), button.mapToGlobal(QPointF(at)), which, held, modifiers);
        // sendEvent delivers at once to the button itself, so no window-system hit testing or
        // event queue is involved.
        QApplication::sendEvent(&button, &event);
    }
    void move(QPoint at) { mouse(QEvent::MouseMove, at, Qt::NoButton); }
    void key(QEvent::Type type, int qtKey, const QString& text, bool autoRepeat = false)
    {
        QKeyEvent event(type, qtKey, Qt::NoModifier, text, autoRepeat);
        QApplication::sendEvent(&button, &event);
    }
    void focus(bool in)
    {
        QFocusEvent event(in ? QEvent::FocusIn : QEvent::FocusOut);
        QApplication::sendEvent(&button, &event);
    }
    // Returns what was logged and empties it, so each expectation sees only the events since the
    // previous take.
    QStringList takeLog() { return std::exchange(log, {}); }

    Button button;
    QStringList log;
    // Face colour read inside the last MouseDown or MouseUp handler.
    OvColor faceAtEvent = 0;
    bool dragging = false;
};

} // namespace

TEST_F(Fixture, EnterPressReleaseAndLeave)
{
    // Entering sets the hover look but raises no event; only the following move logs MouseMove
    // with button 0.
    QEnterEvent enter(QPointF(10, 10), QPointF(10, 10), button.mapToGlobal(QPointF(10, 10)));
    QApplication::sendEvent(&button, &enter);
    EXPECT_TRUE(button.state().hovering);
    EXPECT_EQ(face(), Hover);
    EXPECT_TRUE(takeLog().isEmpty());
    move({ 10, 10 });
    EXPECT_TRUE(button.state().hovering);
    EXPECT_EQ(takeLog(), QStringList { "MouseMove 0 0 10,10" });

    // Shift held on the press logs shift 1; the release, sent without it, logs 0; the left button
    // is code 1.
    mouse(QEvent::MouseButtonPress, { 12, 11 }, Qt::LeftButton, Qt::ShiftModifier);
    EXPECT_EQ(faceAtEvent, Pressed); // the repaint comes before the event
    EXPECT_TRUE(button.state().pressed);

    mouse(QEvent::MouseButtonRelease, { 12, 11 });
    EXPECT_EQ(takeLog(), (QStringList { "MouseDown 1 1 12,11", "MouseUp 1 0 12,11", "Click" }));
    // The pointer is still over the button, so after the release the face goes back to Hover, not
    // Rest.
    EXPECT_EQ(faceAtEvent, Hover);
    EXPECT_FALSE(button.state().pressed);

    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&button, &leave);
    EXPECT_FALSE(button.state().hovering);
    EXPECT_EQ(face(), Rest);
    EXPECT_TRUE(takeLog().isEmpty());
}

TEST_F(Fixture, TheLastColumnAndRowAreInsideAndOneBeyondIsNot)
{
    struct Case {
        QPoint at;
        bool inside;
    };
    // The 100 x 40 button covers x 0 to 99 and y 0 to 39: (99, 39) and (0, 0) are inside, while
    // (100, 20), (50, 40) and (-1, 5) are one step out.
    for (const auto& c : { Case { { 99, 39 }, true }, Case { { 100, 20 }, false }, Case { { 50, 40 }, false },
             Case { { -1, 5 }, false }, Case { { 0, 0 }, true } }) {
        move(c.at);
        EXPECT_EQ(button.state().hovering, c.inside) << c.at.x() << "," << c.at.y();
    }
}

TEST_F(Fixture, PressDragOutAndReleaseOutsideRaisesNoClick)
{
    move({ 10, 10 });
    mouse(QEvent::MouseButtonPress, { 10, 10 });
    dragging = true;
    // With dragging set this move holds the left button, so it logs as MouseMove 1 and, being
    // outside, ends the hover.
    move({ 150, 10 });
    // Leaving clears the pressed look, as any hover change does.
    EXPECT_FALSE(button.state().hovering);
    EXPECT_FALSE(button.state().pressed);
    EXPECT_EQ(face(), Rest);
    dragging = false;
    // The release outside raises MouseUp but no Click.
    mouse(QEvent::MouseButtonRelease, { 150, 10 });
    EXPECT_EQ(takeLog(),
        (QStringList { "MouseMove 0 0 10,10", "MouseDown 1 0 10,10", "MouseMove 1 0 150,10", "MouseUp 1 0 150,10" }));
}

TEST_F(Fixture, OnlyTheLeftButtonClicks)
{
    // The right button logs as code 2 and raises no Click on release.
    mouse(QEvent::MouseButtonPress, { 10, 10 }, Qt::RightButton);
    mouse(QEvent::MouseButtonRelease, { 10, 10 }, Qt::RightButton);
    EXPECT_EQ(takeLog(), (QStringList { "MouseDown 2 0 10,10", "MouseUp 2 0 10,10" }));
}

TEST_F(Fixture, APressOutsideTheWindowsShapeBelongsToWhatLiesBeneath)
{
    // Cut the window as a shaped outline would: only the left half remains.
    button.setMask(QRegion(0, 0, 50, 40));
    // (80, 10) lies in the cut-away right half, so the press and release log nothing and a move
    // there does not hover.
    mouse(QEvent::MouseButtonPress, { 80, 10 });
    mouse(QEvent::MouseButtonRelease, { 80, 10 });
    EXPECT_TRUE(takeLog().isEmpty());
    EXPECT_FALSE(button.state().pressed);
    move({ 80, 10 });
    EXPECT_FALSE(button.state().hovering);
}

TEST_F(Fixture, ADisabledButtonTakesNoInput)
{
    button.setEnabled(false);
    // Enter, move, press and key events all leave the state untouched and log nothing.
    QEnterEvent enter(QPointF(10, 10), QPointF(10, 10), button.mapToGlobal(QPointF(10, 10)));
    QApplication::sendEvent(&button, &enter);
    move({ 10, 10 });
    mouse(QEvent::MouseButtonPress, { 10, 10 });
    mouse(QEvent::MouseButtonRelease, { 10, 10 });
    key(QEvent::KeyPress, Qt::Key_Space, " ");
    key(QEvent::KeyRelease, Qt::Key_Space, " ");
    EXPECT_TRUE(takeLog().isEmpty());
    EXPECT_FALSE(button.state().pressed);
    EXPECT_FALSE(button.state().hovering);
}

TEST_F(Fixture, DoubleClickRaisesDblClickAndItsReleaseNoSecondClick)
{
    mouse(QEvent::MouseButtonPress, { 10, 10 });
    mouse(QEvent::MouseButtonRelease, { 10, 10 });
    // The double-click event stands for the second press: it sets pressed and raises DblClick but
    // logs no MouseDown.
    mouse(QEvent::MouseButtonDblClick, { 10, 10 });
    EXPECT_TRUE(button.state().pressed);
    // Its release logs MouseUp, yet no second Click.
    mouse(QEvent::MouseButtonRelease, { 10, 10 });
    EXPECT_EQ(takeLog(),
        (QStringList { "MouseDown 1 0 10,10", "MouseUp 1 0 10,10", "Click", "DblClick", "MouseUp 1 0 10,10" }));
    EXPECT_FALSE(button.state().pressed);
}

TEST_F(Fixture, SpaceAndEnterPressTheButtonAndClickOnTheirRelease)
{
    // Space is code 32 and Return code 13; each runs the same press, repeat and release sequence.
    for (const auto& [qtKey, code, text] : { std::tuple { Qt::Key_Space, 32, " " }, { Qt::Key_Return, 13, "\r" } }) {
        key(QEvent::KeyPress, qtKey, text);
        EXPECT_TRUE(button.state().pressed) << code;
        EXPECT_EQ(face(), Pressed);
        // Holding the key repeats its press; that presses nothing new and clicks nothing.
        key(QEvent::KeyRelease, qtKey, text, true);
        key(QEvent::KeyPress, qtKey, text, true);
        EXPECT_TRUE(button.state().pressed) << code;
        key(QEvent::KeyRelease, qtKey, text);
        EXPECT_FALSE(button.state().pressed) << code;
        EXPECT_EQ(face(), Rest) << code;
        const QString down = QStringLiteral("KeyDown %1 0").arg(code), press = QStringLiteral("KeyPress %1").arg(code);
        // The repeated release logged no KeyUp, the repeated press logged KeyDown and KeyPress
        // again, and only the real release raised KeyUp and Click.
        EXPECT_EQ(
            takeLog(), (QStringList { down, press, down, press, QStringLiteral("KeyUp %1 0").arg(code), "Click" }));
    }
}

TEST_F(Fixture, OtherKeysOnlyRaiseTheirEvents)
{
    // A is key code 65 and character 97; it never presses the button.
    key(QEvent::KeyPress, Qt::Key_A, "a");
    EXPECT_FALSE(button.state().pressed);
    key(QEvent::KeyRelease, Qt::Key_A, "a");
    // A Space release with no press before it raises KeyUp but no Click.
    key(QEvent::KeyRelease, Qt::Key_Space, " ");
    EXPECT_EQ(takeLog(), (QStringList { "KeyDown 65 0", "KeyPress 97", "KeyUp 65 0", "KeyUp 32 0" }));
}

TEST_F(Fixture, LosingTheFocusDuringAKeyPressCancelsIt)
{
    focus(true);
    key(QEvent::KeyPress, Qt::Key_Space, " ");
    // Losing the focus clears pressed and focused, so the later release finds nothing to click.
    focus(false);
    EXPECT_FALSE(button.state().pressed);
    EXPECT_FALSE(button.state().focused);
    key(QEvent::KeyRelease, Qt::Key_Space, " ");
    EXPECT_FALSE(takeLog().contains("Click"));
}

TEST_F(Fixture, ACheckButtonTogglesByMouseAndKeyboardAndIsDrawnPressedWhileChecked)
{
    button.setButtonType(EnumButtonType::CheckBox);
    QSignalSpy notices(&button, &Button::propertyChanged);
    // A mouse click on a check button sets Value and draws the face pressed.
    mouse(QEvent::MouseButtonPress, { 10, 10 });
    mouse(QEvent::MouseButtonRelease, { 10, 10 });
    EXPECT_TRUE(button.Value());
    EXPECT_EQ(face(), Pressed);
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&button, &leave);
    EXPECT_EQ(face(), Pressed); // checked: pressed also with the pointer elsewhere

    key(QEvent::KeyPress, Qt::Key_Space, " ");
    key(QEvent::KeyRelease, Qt::Key_Space, " ");
    EXPECT_FALSE(button.Value());
    EXPECT_EQ(notices.count(), 0); // the toggle stores Value without a notice
    // Unchecking leaves the pressed look until the next hover change, mouse-up or key-up.
    EXPECT_EQ(face(), Pressed);
    // Any key-up repaints, even one of a key that did nothing, and the unchecked face returns to
    // Rest.
    key(QEvent::KeyRelease, Qt::Key_A, "a");
    EXPECT_EQ(face(), Rest);

    // Setting Value directly redraws at once.
    button.setValue(true);
    EXPECT_EQ(face(), Pressed);
    // A push button's click leaves Value alone.
    button.setButtonType(EnumButtonType::Button);
    button.setValue(false);
    mouse(QEvent::MouseButtonPress, { 10, 10 });
    mouse(QEvent::MouseButtonRelease, { 10, 10 });
    EXPECT_FALSE(button.Value());
}

TEST_F(Fixture, FocusIsDrawnAndTheHandCursorFollowsHoverAndFocus)
{
    // The cursor follows hover, press and focus: arrow at rest, hand on hover, arrow once pressed
    // without the focus, and hand again when the focus arrives.
    button.setHandPointer(true);
    EXPECT_EQ(button.cursor().shape(), Qt::ArrowCursor);
    move({ 10, 10 });
    EXPECT_EQ(button.cursor().shape(), Qt::PointingHandCursor);
    mouse(QEvent::MouseButtonPress, { 10, 10 });
    EXPECT_EQ(button.cursor().shape(), Qt::ArrowCursor); // pressed without the focus
    focus(true);
    EXPECT_TRUE(button.state().focused);
    EXPECT_EQ(button.cursor().shape(), Qt::PointingHandCursor);
    mouse(QEvent::MouseButtonRelease, { 10, 10 });
    focus(false);
    EXPECT_FALSE(button.state().focused);
}

TEST_F(Fixture, TheFocusShowsOnTheFaceInEveryStyle)
{
    struct Case {
        EnumButtonStyle style;
        const char* name;
    };
    for (const Case& c : { Case { EnumButtonStyle::Visual, "Visual" }, Case { EnumButtonStyle::Flat, "Flat" },
             Case { EnumButtonStyle::WinXp, "WinXp" }, Case { EnumButtonStyle::Vista, "Vista" },
             Case { EnumButtonStyle::Java, "Java" }, Case { EnumButtonStyle::Glass, "Glass" } }) {
        button.setButtonStyle(c.style);
        button.setCaption(QStringLiteral("Refresh"));
        // The focus is taken away first, so the plain image carries none over from the previous
        // style.
        focus(false);
        const QImage without = button.image();
        focus(true);
        const QImage with = button.image();
        int differing = 0;
        for (int y = 0; y < with.height(); ++y) {
            for (int x = 0; x < with.width(); ++x)
                differing += with.pixel(x, y) != without.pixel(x, y) ? 1 : 0;
        }
        // A focus mark must change more pixels than one row holds, so a few stray pixels do not
        // pass.
        EXPECT_GT(differing, with.width()) << c.name;
    }
}
