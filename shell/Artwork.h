#pragma once
// The pictures of the windows, drawn in code: the main window's background, the
// page-button faces, the list status icons and the drive and quarantine icons.
#include <QImage>
#include <QPixmap>
#include <QSize>

namespace Artwork {

QPixmap background(QSize size);

enum class ButtonState { Normal, Hover, Pressed };
QImage pageButtonFace(QSize size, ButtonState state);

// Detection status icons: 0 found, 1 deleted or quarantined, 2 not fixed, 3 invalid file.
QPixmap statusIcon(int index);
QPixmap quarantineIcon();
QPixmap driveIcon();
QPixmap lockedDriveIcon();

} // namespace Artwork
