// Enter presses the focused button in the program's windows, but never ticks or chooses;
// a dialog keeps its own rules, where Enter presses the default button unless the focus
// is on another one.
#include "platform/gui/ButtonKeys.h"
#include "platform/gui/DesktopProgram.h"

#include <QCheckBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

// Counts a button's presses while it lives.
struct Pressed {
    // Connects clicked to the counter; the destructor disconnects, so the lambda holding this
    // never runs after a Pressed of one loop step is gone.
    explicit Pressed(QAbstractButton& button)
        : connection(QObject::connect(&button, &QAbstractButton::clicked, [this] { ++count; }))
    {
    }
    ~Pressed() { QObject::disconnect(connection); }
    Pressed(const Pressed&) = delete;
    Pressed& operator=(const Pressed&) = delete;

    QMetaObject::Connection connection;
    int count = 0;
};

// A button that paints itself, as the programs' own page buttons do.
class OwnButton final : public QAbstractButton {
public:
    using QAbstractButton::QAbstractButton;

protected:
    // Paints nothing, which is enough, since QAbstractButton's paintEvent is pure virtual.
    void paintEvent(QPaintEvent*) override { }
};

void showActive(QWidget& window)
{
    window.show();
    window.activateWindow();
    // Keys are sent to the focused widget, which needs an active window; a failed assert here only
    // leaves this helper.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
}

TEST(ButtonKeys, EnterPressesTheFocusedButtonOfEveryProgramsWindows)
{
    // Through the start every program of the suite makes.
    const platform::DesktopProgram program;
    QWidget window;
    const struct {
        const char* kind;
        QAbstractButton* control;
        bool presses;
    } controls[] = {
        { "push button", new QPushButton(QStringLiteral("Save"), &window), true },
        { "tool button", new QToolButton(&window), true },
        { "button of our own", new OwnButton(&window), true },
        { "check box", new QCheckBox(QStringLiteral("Tick"), &window), false },
        { "option button", new QRadioButton(QStringLiteral("Choose"), &window), false },
    };
    // A second button below the controls, to check that Enter presses only the focused one.
    auto* other = new QPushButton(QStringLiteral("Other"), &window);
    other->move(0, 200);
    int top = 0;
    for (const auto& each : controls) {
        each.control->setGeometry(0, top, 80, 30);
        each.control->setFocusPolicy(Qt::StrongFocus);
        // 35 pixels apart, so the 30-pixel-high controls never overlap.
        top += 35;
    }
    showActive(window);
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        bool presses;
    } keys[] = {
        { Qt::Key_Return, Qt::NoModifier, true },
        { Qt::Key_Enter, Qt::KeypadModifier, true },
        { Qt::Key_Return, Qt::ControlModifier, false },
        { Qt::Key_Return, Qt::AltModifier, false },
        { Qt::Key_A, Qt::NoModifier, false },
    };
    for (const auto& each : controls) {
        for (const auto& key : keys) {
            SCOPED_TRACE(std::string(each.kind) + ", " + QKeySequence(key.key | key.modifiers).toString().toStdString());
            Pressed pressed(*each.control);
            Pressed others(*other);
            each.control->setFocus();
            QTest::keyClick(each.control, key.key, key.modifiers);
            // One press only when both flags hold: the push button with Return gives 1, the check
            // box with Return gives 0.
            EXPECT_EQ(pressed.count, each.presses && key.presses ? 1 : 0);
            EXPECT_EQ(others.count, 0);
        }
        // Neither Enter nor the other keys ever tick the check box or choose the option button.
        EXPECT_FALSE(each.control->isChecked());
    }
}

TEST(ButtonKeys, ADialogsDefaultButtonStaysTheDefault)
{
    // Installs the Enter handling directly.
    platform::PressFocusedButtonsWithEnter();
    QDialog dialog;
    auto* text = new QLineEdit(&dialog);
    auto* ok = new QPushButton(QStringLiteral("OK"), &dialog);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), &dialog);
    auto* help = new QPushButton(QStringLiteral("Help"), &dialog);
    ok->setDefault(true);
    // Without auto-default, Help never becomes the default when it has the focus, so Enter goes on
    // to OK.
    help->setAutoDefault(false);
    showActive(dialog);
    const struct {
        const char* name;
        QWidget* focus;
        QPushButton* pressed;
    } cases[] = { { "button that is the default while it has the focus", cancel, cancel },
        { "button that is never the default", help, ok }, { "text box", text, ok } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Pressed oks(*ok);
        Pressed cancels(*cancel);
        Pressed helps(*help);
        c.focus->setFocus();
        QTest::keyClick(c.focus, Qt::Key_Return);
        EXPECT_EQ(oks.count, c.pressed == ok ? 1 : 0);
        EXPECT_EQ(cancels.count, c.pressed == cancel ? 1 : 0);
        EXPECT_EQ(helps.count, 0);
    }
    // After Cancel took Enter while focused, OK is still the dialog's default.
    EXPECT_TRUE(ok->isDefault());
}

} // namespace
