// Picture placement and the grey pass. The pass walks only the part of the picture
// that lies on the surface.
#include "controls/button/ButtonPicture.h"

#include "controls/common/Rounding.h"

#include <algorithm>

namespace ButtonPicture {

namespace {

    using Rounding::RoundHalfEven;

    // Left and top for the alignment, or nothing for an alignment that places nothing.
    std::optional<std::pair<std::int32_t, std::int32_t>> Place(
        EnumPictureAlignment alignment, double sw, double sh, double w, double h)
    {
        switch (alignment) {
        case EnumPictureAlignment::TopPicture:
            return std::pair { RoundHalfEven((sw - w) / 2), RoundHalfEven((sh - h) / sh + 4) };
        case EnumPictureAlignment::LeftPicture:
            return std::pair { RoundHalfEven((sw - w) / sw + 4), RoundHalfEven((sh - h) / 2) };
        case EnumPictureAlignment::CenterPicture:
            return std::pair { RoundHalfEven((sw - w) / 2), RoundHalfEven((sh - h) / 2) };
        case EnumPictureAlignment::RightPicture:
            return std::pair { RoundHalfEven(sw - w - 5), RoundHalfEven((sh - h) / 2) };
        case EnumPictureAlignment::BottomPicture:
            return std::pair { RoundHalfEven((sw - w) / 2), RoundHalfEven(sh - h - 5) };
        default:
            return std::nullopt;
        }
    }

    enum class GreyFrom { Red, Blue };

    // Turns the picture's own pixels grey, from the red byte or the blue byte, leaving
    // the pixels it does not cover (see-through ones too) and those equal to BackColor
    // (as stored) alone.
    void Grey(ButtonPaintContext& c, const QImage& picture, std::int64_t left, std::int64_t top, GreyFrom channel)
    {
        const std::int64_t firstX = std::max<std::int64_t>(left, 0);
        const std::int64_t lastX = std::min<std::int64_t>(left + picture.width(), c.sw);
        const std::int64_t firstY = std::max<std::int64_t>(top, 0);
        const std::int64_t lastY = std::min<std::int64_t>(top + picture.height(), c.sh);
        const bool seeThrough = picture.hasAlphaChannel();
        for (std::int64_t x = firstX; x < lastX; ++x) {
            for (std::int64_t y = firstY; y < lastY; ++y) {
                if (seeThrough && qAlpha(picture.pixel(static_cast<int>(x - left), static_cast<int>(y - top))) == 0)
                    continue;
                const auto pixel = c.surface.pixel(x, y);
                if (!pixel || *pixel == c.properties.backColor)
                    continue;
                const auto g = channel == GreyFrom::Red ? OleColor::RedOf(*pixel) : OleColor::BlueOf(*pixel);
                c.surface.setPixel(x, y, OleColor::Rgb(g, g, g));
            }
        }
    }

} // namespace

void Paint(ButtonPaintContext& c)
{
    const ButtonProperties& p = c.properties;
    PlacementRect& rect = c.memory.pictureRect;
    if (p.picture.isNull()) {
        rect.width = 0;
        rect.height = 0;
        return;
    }
    rect.width = p.picture.width();
    rect.height = p.picture.height();
    if (const auto place
        = Place(p.pictureAlignment, static_cast<double>(c.sw), static_cast<double>(c.sh), rect.width, rect.height)) {
        rect.left = place->first;
        rect.top = place->second;
    }
    const std::int64_t left = rect.left, top = rect.top;
    if (!c.enabled) {
        c.surface.drawImage(left, top, p.picture);
        Grey(c, p.picture, left, top, GreyFrom::Blue);
    } else if (c.state.pressed) {
        c.surface.drawImage(left + 1, top + 1, p.picture);
    } else if (c.state.hovering) {
        c.surface.drawImage(left, top, p.picture);
        if (p.buttonStyle == EnumButtonStyle::XPOffice)
            c.surface.drawImage(left - 1, top - 1, p.picture);
    } else {
        c.surface.drawImage(left, top, p.picture);
        if (p.pictureGray)
            Grey(c, p.picture, left, top, GreyFrom::Red);
    }
}

} // namespace ButtonPicture
