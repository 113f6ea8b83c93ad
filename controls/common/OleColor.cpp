// Composing colour values from channels.
#include "controls/common/OleColor.h"

#include <algorithm>

namespace OleColor {

OvColor Rgb(std::int64_t red, std::int64_t green, std::int64_t blue)
{
    // Clamping before shifting keeps a channel out of its neighbour's byte: Rgb(300, 0, -5) gives
    // 0x000000FF.
    auto channel = [](std::int64_t v) { return static_cast<OvColor>(std::clamp<std::int64_t>(v, 0, 255)); };
    return channel(red) | (channel(green) << 8) | (channel(blue) << 16);
}

} // namespace OleColor
