// The repair tool program: one window on the desktop's boxes and file chooser.
#include "platform/gui/DesktopProgram.h"
#include "tools/document-repair/frDoc.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    platform::DesktopProgram desktop;
    const auto chooser = platform::MakeDesktopFileChooser();
    frDoc window(desktop.messageBoxes(), *chooser);
    window.show();
    return QApplication::exec();
}
