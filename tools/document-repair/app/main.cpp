// The repair tool program: one window on the desktop's boxes and file chooser.
#include "platform/StagedFile.h"
#include "platform/gui/ClassicFonts.h"
#include "tools/document-repair/frDoc.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    platform::UseFormsFont();
    platform::RemoveLeftoverStagedFiles();
    const auto boxes = platform::MakeDesktopMessageBoxes();
    const auto chooser = platform::MakeDesktopFileChooser();
    frDoc window(*boxes, *chooser);
    window.show();
    return QApplication::exec();
}
