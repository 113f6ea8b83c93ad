// The process manager program: one window, which is the program.
#include "platform/StagedFile.h"
#include "platform/gui/ClassicFonts.h"
#include "platform/gui/DesktopBackends.h"
#include "platform/gui/ThemeFileIcons.h"
#include "tools/process-manager/frProcess.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    platform::UseFormsFont();
    platform::RemoveLeftoverStagedFiles();
    platform::InstallDesktopBackends();
    platform::InstallThemeFileIcons();
    const auto boxes = platform::MakeDesktopMessageBoxes();
    auto* window = new frProcess(*boxes);
    // A window kept off the taskbar does not end the program when it closes.
    QObject::connect(window, &QObject::destroyed, &app, &QCoreApplication::quit);
    window->show();
    window->Form_Load();
    return QApplication::exec();
}
