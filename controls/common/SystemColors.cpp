// The classic scheme's 31 system colours.
#include "controls/common/SystemColors.h"

#include <array>

namespace SystemColors {

namespace {

    constexpr OvColor Bgr(std::uint32_t red, std::uint32_t green, std::uint32_t blue)
    {
        return red | (green << 8) | (blue << 16);
    }

    constexpr std::array<OvColor, 31> Classic = {
        Bgr(212, 208, 200), // scroll bar
        Bgr(58, 110, 165), // desktop
        Bgr(10, 36, 106), // active caption
        Bgr(128, 128, 128), // inactive caption
        Bgr(212, 208, 200), // menu
        Bgr(255, 255, 255), // window
        Bgr(0, 0, 0), // window frame
        Bgr(0, 0, 0), // menu text
        Bgr(0, 0, 0), // window text
        Bgr(255, 255, 255), // caption text
        Bgr(212, 208, 200), // active border
        Bgr(212, 208, 200), // inactive border
        Bgr(128, 128, 128), // application workspace
        Bgr(10, 36, 106), // highlight
        Bgr(255, 255, 255), // highlighted text
        Bgr(212, 208, 200), // button face
        Bgr(128, 128, 128), // button shadow
        Bgr(128, 128, 128), // grey text
        Bgr(0, 0, 0), // button text
        Bgr(212, 208, 200), // inactive caption text
        Bgr(255, 255, 255), // button highlight
        Bgr(64, 64, 64), // 3-D dark shadow
        Bgr(212, 208, 200), // 3-D light
        Bgr(0, 0, 0), // tooltip text
        Bgr(255, 255, 225), // tooltip background
        Bgr(181, 181, 181), // unused slot
        Bgr(0, 0, 128), // hot-tracked item
        Bgr(166, 202, 240), // active caption gradient
        Bgr(192, 192, 192), // inactive caption gradient
        Bgr(10, 36, 106), // highlighted menu item
        Bgr(212, 208, 200), // menu bar
    };
    static_assert(Classic[ButtonFace] == ClassicButtonFace);

} // namespace

std::optional<OvColor> Translate(OvColor colour)
{
    if (!OleColor::IsSystemColor(colour))
        return (colour & 0x7F000000u) == 0 ? std::optional<OvColor>(colour) : std::nullopt;
    if ((colour & 0x7FFFFF00u) != 0 || (colour & 0xFFu) >= Classic.size())
        return std::nullopt;
    return Classic[colour & 0xFFu];
}

} // namespace SystemColors
