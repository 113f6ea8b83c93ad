// Quitting is tied to the window's end alone.
#include "platform/gui/ProgramWindow.h"

#include <QApplication>
#include <QWidget>

namespace platform {

void EndProgramWith(QWidget& window)
{
    QApplication::setQuitOnLastWindowClosed(false);
    QObject::connect(&window, &QObject::destroyed, qApp, &QCoreApplication::quit);
}

} // namespace platform
