// A one-window program whose window is kept off the taskbar goes on after a box over
// it closes, answered by a key or by the mouse, and ends when its window goes.
#include "platform/gui/ProgramWindow.h"
#include "platform/gui/MessageBoxes.h"
#include "tests/support/ModalKeys.h"
#include "tests/support/RunAsProgram.h"

#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

using namespace platform;

TEST(ProgramWindow, ABoxClosingOverAToolWindowLeavesTheProgramRunningUntilTheWindowGoes)
{
    const bool quitOnLast = QApplication::quitOnLastWindowClosed();
    QPointer<QWidget> window = new QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint);
    window->setAttribute(Qt::WA_DeleteOnClose);
    EndProgramWith(*window);
    window->show();
    const auto boxes = MakeDesktopMessageBoxes();
    std::vector<const QWidget*> owners;
    const auto ownerOf = [&owners](QWidget& box) { owners.push_back(box.parentWidget()); };
    EXPECT_TRUE(ovtest::StillRunningAfter([&] {
        const ovtest::ModalKeys enter(Qt::Key_Return, ownerOf);
        boxes->show(window, "1 UPX Process(es) found, and Terminated !", "Process", vbExclamation);
    }));
    EXPECT_TRUE(ovtest::StillRunningAfter([&] {
        const ovtest::ModalUser mouse([&](QWidget& box) {
            ownerOf(box);
            ovtest::ClickButton(box);
        });
        boxes->show(window, "vb is no longer running.", "Process", vbExclamation);
    }));
    EXPECT_EQ(owners, (std::vector<const QWidget*> { window, window }));

    // The window's end is the program's.
    QTimer::singleShot(0, window.data(), &QWidget::close);
    QTimer stuck;
    stuck.setSingleShot(true);
    QObject::connect(&stuck, &QTimer::timeout, [] { QCoreApplication::exit(1); });
    stuck.start(5000);
    EXPECT_EQ(QApplication::exec(), 0);
    EXPECT_TRUE(window.isNull());
    QApplication::setQuitOnLastWindowClosed(quitOnLast);
}

} // namespace
