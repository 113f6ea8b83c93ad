#pragma once
// Colour arithmetic of the progress bar: channels, grey and lightening. Colours are
// taken as plain RGB values even when their high bit marks a system colour.
#include "controls/common/OleColor.h"

#include <cstdint>

namespace ColorMath {

OvColor GrayOf(OvColor c);
OvColor ShiftColor(OvColor c, std::int32_t k);

} // namespace ColorMath
