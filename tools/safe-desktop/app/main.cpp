// The browsing desktop program: the desktop window over the whole screen.
#include "platform/gui/DesktopProgram.h"
#include "tools/safe-desktop/Form1.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const platform::DesktopProgram program;
    const auto chooser = platform::MakeDesktopFileChooser();
    Form1 desktop(*chooser);
    QApplication::setWindowIcon(desktop.windowIcon());
    desktop.Open();
    return QApplication::exec();
}
