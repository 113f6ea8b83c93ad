// Scaling with the proportions kept, and the edge stretched over the bands.
#include "tools/safe-desktop/FittedWallpaper.h"

#include <QPainter>

namespace FittedWallpaper {

// A null picture or an empty screen yields a null image.
QImage Fit(const QImage& picture, QSize screen)
{
    if (picture.isNull() || screen.isEmpty())
        return {};
    // Example: a 1600×900 picture on a 1280×1024 screen scales to 1280×720. That gives left 0 and
    // top 152, so only the top and bottom bands are drawn, 152 rows each.
    const QSize size = picture.size().scaled(screen, Qt::KeepAspectRatio);
    const QImage scaled = picture.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    // The scaled size fills the screen in at least one dimension, so at most one band pair is
    // drawn. The picture and its bands cover every pixel.
    QImage fitted(screen, QImage::Format_RGB32);
    // An odd leftover puts the extra pixel in the right or bottom band: 5 spare columns give 2
    // left and 3 right.
    const int left = (screen.width() - size.width()) / 2;
    const int top = (screen.height() - size.height()) / 2;
    QPainter painter(&fitted);
    if (left > 0) {
        painter.drawImage(QRect(0, top, left, size.height()), scaled.copy(0, 0, 1, size.height()));
        const int right = left + size.width();
        painter.drawImage(QRect(right, top, screen.width() - right, size.height()),
            scaled.copy(size.width() - 1, 0, 1, size.height()));
    }
    if (top > 0) {
        painter.drawImage(QRect(left, 0, size.width(), top), scaled.copy(0, 0, size.width(), 1));
        const int bottom = top + size.height();
        painter.drawImage(QRect(left, bottom, size.width(), screen.height() - bottom),
            scaled.copy(0, size.height() - 1, size.width(), 1));
    }
    painter.drawImage(left, top, scaled);
    return fitted;
}

} // namespace FittedWallpaper
