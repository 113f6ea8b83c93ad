// The folder locker program: its window on the desktop's boxes and folder chooser.
#include "platform/gui/DesktopProgram.h"
#include "tools/folder-locker/frmMain.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    platform::DesktopProgram desktop;
    const auto chooser = platform::MakeDesktopFolderChooser();
    FolderLock::FileSteps steps;
    frmMain window(desktop.messageBoxes(), *chooser, steps);
    window.show();
    return QApplication::exec();
}
