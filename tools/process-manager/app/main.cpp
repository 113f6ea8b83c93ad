// The process manager program: one window, which is the program.
#include "platform/gui/DesktopBackends.h"
#include "platform/gui/DesktopProgram.h"
#include "platform/gui/ProgramWindow.h"
#include "platform/gui/ThemeFileIcons.h"
#include "tools/process-manager/frProcess.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    platform::DesktopProgram desktop;
    platform::InstallDesktopBackends();
    platform::InstallThemeFileIcons();
    // The window has no parent. frProcess deletes itself on close through WA_DeleteOnClose.
    auto* window = new frProcess(desktop.messageBoxes());
    platform::EndProgramWith(*window);
    window->show();
    // Form_Load starts the first scan, so it runs after show: the window is already on screen
    // while the scan lets events run.
    window->Form_Load();
    return QApplication::exec();
}
