#pragma once
// The programs' own icons, drawn in code at 16, 32 and 48 pixels: the suite's shield,
// and the folder locker's, the process manager's and the keyboard's pictures.
#include <QIcon>
#include <QPainterPath>
#include <QRectF>

namespace ProgramIcons {

QIcon Suite();
QIcon FolderLocker();
QIcon ProcessManager();
QIcon Keyboard();

// The suite's shield filling the box; the main window's background draws it too.
QPainterPath ShieldOutline(QRectF box);

} // namespace ProgramIcons
