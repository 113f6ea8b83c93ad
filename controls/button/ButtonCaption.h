#pragma once
// The caption layers of the button's face: placement by CaptionAlignment, the caption
// with its effect copies in the state's colours, and the colour ramp of CaptionStyle.
#include "controls/button/ButtonPaintContext.h"

namespace ButtonCaption {

void Paint(ButtonPaintContext& context);

} // namespace ButtonCaption
