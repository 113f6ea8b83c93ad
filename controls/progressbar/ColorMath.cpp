// Colour arithmetic of the progress bar. Grey and shift work on the colour as a
// signed 32-bit number, so a system colour (high bit set) gives negative terms.
#include "controls/progressbar/ColorMath.h"

#include "controls/common/Rounding.h"

#include <cstdlib>

namespace ColorMath {

using OleColor::Rgb;
using Rounding::RoundHalfEven;

OvColor GrayOf(OvColor c)
{
    // Green and blue are rounded quotients, not masked bytes: a red of 128 or more
    // nudges green up by one, and green nudges blue likewise.
    auto value = static_cast<std::int64_t>(static_cast<std::int32_t>(c));
    std::int64_t red = value % 256;
    std::int64_t green = RoundHalfEven(static_cast<double>(value % 65536) / 256.0);
    std::int64_t blue = RoundHalfEven(static_cast<double>(value) / 65536.0);
    std::int64_t level = RoundHalfEven(static_cast<double>(red + green + blue) / 3.0);
    return Rgb(level, level, level);
}

OvColor ShiftColor(OvColor c, std::int32_t k)
{
    auto value = static_cast<std::int64_t>(static_cast<std::int32_t>(c));
    std::int64_t red = std::llabs(value % 256 + k);
    std::int64_t green = std::llabs(((static_cast<std::int32_t>(c & 0xffffff00u)) / 256) % 256 + k);
    std::int64_t blue = std::llabs(static_cast<std::int64_t>(c & 0xff0000u) / 65536 + k);
    return Rgb(red, green, blue);
}

} // namespace ColorMath
