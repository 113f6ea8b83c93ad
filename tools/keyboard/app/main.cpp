// The on-screen keyboard program: its window, typing through the desktop's keystrokes
// where the desktop lets one program type into another's windows.
#include "platform/gui/DesktopProgram.h"
#include "tools/keyboard/Form1.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    platform::DesktopProgram desktop;
    const auto keystrokes
        = QGuiApplication::platformName() == QStringLiteral("xcb") ? platform::MakeDesktopKeystrokes() : nullptr;
    if (!keystrokes) {
        desktop.messageBoxes().show(nullptr,
            "The on-screen keyboard needs an X11 desktop: this desktop does not let one program type into "
            "another program's windows (a Wayland session does not).",
            Form1::Caption, platform::vbCritical);
        return 1;
    }
    Form1 window(*keystrokes);
    window.show();
    return QApplication::exec();
}
