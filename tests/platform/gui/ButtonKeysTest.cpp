// Enter presses the focused push button in the program's windows; a dialog keeps its own
// rules, where Enter presses the default button unless the focus is on another one.
#include "platform/gui/ButtonKeys.h"
#include "platform/gui/DesktopProgram.h"

#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Counts a button's presses while it lives.
struct Pressed {
    explicit Pressed(QPushButton& button)
        : connection(QObject::connect(&button, &QPushButton::clicked, [this] { ++count; }))
    {
    }
    ~Pressed() { QObject::disconnect(connection); }
    Pressed(const Pressed&) = delete;
    Pressed& operator=(const Pressed&) = delete;

    QMetaObject::Connection connection;
    int count = 0;
};

void showActive(QWidget& window)
{
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
}

TEST(ButtonKeys, EnterPressesTheFocusedButtonOfEveryProgramsWindows)
{
    // Through the start every program of the suite makes.
    const platform::DesktopProgram program;
    QWidget window;
    auto* save = new QPushButton(QStringLiteral("Save"), &window);
    auto* other = new QPushButton(QStringLiteral("Other"), &window);
    other->move(0, 40);
    showActive(window);
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int presses;
    } cases[] = {
        { Qt::Key_Return, Qt::NoModifier, 1 },
        { Qt::Key_Enter, Qt::KeypadModifier, 1 },
        { Qt::Key_Return, Qt::ControlModifier, 0 },
        { Qt::Key_Return, Qt::AltModifier, 0 },
        { Qt::Key_A, Qt::NoModifier, 0 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QKeySequence(c.key | c.modifiers).toString().toStdString());
        Pressed saved(*save);
        Pressed others(*other);
        save->setFocus();
        QTest::keyClick(save, c.key, c.modifiers);
        EXPECT_EQ(saved.count, c.presses);
        EXPECT_EQ(others.count, 0);
    }
}

TEST(ButtonKeys, ADialogsDefaultButtonStaysTheDefault)
{
    platform::PressFocusedButtonsWithEnter();
    QDialog dialog;
    auto* text = new QLineEdit(&dialog);
    auto* ok = new QPushButton(QStringLiteral("OK"), &dialog);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), &dialog);
    auto* help = new QPushButton(QStringLiteral("Help"), &dialog);
    ok->setDefault(true);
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
    EXPECT_TRUE(ok->isDefault());
}

} // namespace
