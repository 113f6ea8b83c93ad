// The folder locker program: its window on the desktop's boxes and folder chooser.
#include "platform/StagedFile.h"
#include "platform/gui/ClassicFonts.h"
#include "tools/folder-locker/frmMain.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    platform::UseFormsFont();
    platform::RemoveLeftoverStagedFiles();
    const auto boxes = platform::MakeDesktopMessageBoxes();
    const auto chooser = platform::MakeDesktopFolderChooser();
    FolderLock::FileSteps steps;
    frmMain window(*boxes, *chooser, steps);
    window.show();
    return QApplication::exec();
}
