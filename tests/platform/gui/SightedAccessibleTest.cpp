// What a screen reader is told of the programs' windows: a frame for a window, a dialog for
// a dialog, whatever widget class the window is made from.
#include "platform/gui/SightedAccessible.h"

#include <QAccessible>
#include <QDialog>
#include <QMainWindow>
#include <QMenu>
#include <QWidget>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

// A window of a program's own class, as the programs' windows are.
class OwnWindow final : public QWidget {
    Q_OBJECT
public:
    explicit OwnWindow(Qt::WindowFlags flags)
        : QWidget(nullptr, flags)
    {
    }
};

} // namespace

TEST(SightedAccessible, AWindowIsAFrameAndADialogADialog)
{
    platform::SightedAccessible::InstallFactory();
    const struct {
        const char* kind;
        std::function<QWidget*()> make;
        QAccessible::Role role;
    } cases[] = {
        { "plain widget", [] { return new QWidget; }, QAccessible::Window },
        { "window of our own class", [] { return new OwnWindow(Qt::Window); }, QAccessible::Window },
        { "tool window without a frame", [] { return new OwnWindow(Qt::Tool | Qt::FramelessWindowHint); },
            QAccessible::Window },
        { "widget made a dialog", [] { return new OwnWindow(Qt::Dialog); }, QAccessible::Dialog },
        { "dialog", [] { return new QDialog; }, QAccessible::Dialog },
        { "main window", [] { return new QMainWindow; }, QAccessible::Window },
        { "pop-up menu", [] { return new QMenu; }, QAccessible::PopupMenu },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        const std::unique_ptr<QWidget> window(c.make());
        window->setWindowTitle(QStringLiteral("Title"));
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(window.get());
        ASSERT_NE(face, nullptr);
        EXPECT_EQ(face->role(), c.role);
        if (c.role != QAccessible::PopupMenu) {
            EXPECT_EQ(face->text(QAccessible::Name), QStringLiteral("Title"));
        }
    }
}

// Inside a window a plain widget stays a plain widget: a panel is no frame.
TEST(SightedAccessible, APanelInsideAWindowStaysAPanel)
{
    platform::SightedAccessible::InstallFactory();
    QWidget window;
    auto* panel = new QWidget(&window);
    EXPECT_EQ(QAccessible::queryAccessibleInterface(panel)->role(), QAccessible::Client);
}

#include "SightedAccessibleTest.moc"
