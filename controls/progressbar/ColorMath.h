#pragma once
// Colour arithmetic of the progress bar: channels, grey and lightening. Colours are
// taken as plain RGB values even when their high bit marks a system colour.
#include "controls/progressbar/ProgressBarEnums.h"

#include <cstdint>

namespace ColorMath {

// Nearest integer, halves to the even neighbour.
std::int32_t RoundHalfEven(double value);

// RGB with red in the low byte; channels above 255 count as 255, below 0 as 0.
OvColor Rgb(std::int64_t red, std::int64_t green, std::int64_t blue);

std::uint8_t RedOf(OvColor c);
std::uint8_t GreenOf(OvColor c);
std::uint8_t BlueOf(OvColor c);

OvColor GrayOf(OvColor c);
OvColor ShiftColor(OvColor c, std::int32_t k);

} // namespace ColorMath
