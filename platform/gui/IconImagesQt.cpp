// Icon image pixels into a Qt image.
#include "platform/gui/IconImages.h"

namespace platform {

QImage ImageOf(const IconImage& icon)
{
    QImage image(icon.width, icon.height, QImage::Format_ARGB32);
    for (int y = 0; y < icon.height; ++y) {
        for (int x = 0; x < icon.width; ++x) {
            // Row-major index into color and mask, widened to size_t before multiplying so the
            // product does not overflow int.
            const auto at = static_cast<std::size_t>(y) * static_cast<std::size_t>(icon.width) + static_cast<std::size_t>(x);
            QRgb colour = icon.color[at];
            if (!icon.hasAlpha)
                colour = icon.mask[at] ? qRgba(0, 0, 0, 0) : (colour | 0xFF000000u);
            image.setPixel(x, y, colour);
        }
    }
    return image;
}

} // namespace platform
