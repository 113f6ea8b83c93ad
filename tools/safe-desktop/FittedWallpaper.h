#pragma once
// The wallpaper for a screen of any size: the picture scaled as large as fits with its
// proportions kept, centred, and the bands beside or above and below it filled with the
// picture's own edge, each row or column in the colour of its edge pixel.
#include <QImage>
#include <QSize>

namespace FittedWallpaper {

QImage Fit(const QImage& picture, QSize screen);

} // namespace FittedWallpaper
