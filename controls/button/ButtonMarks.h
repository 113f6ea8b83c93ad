#pragma once
// The finishing marks of the button's face, drawn over the outline: the black focus
// dots, the Java focus rectangle round the caption and the drop-down glyph.
#include "controls/button/ButtonPaintContext.h"

namespace ButtonMarks {

void Paint(ButtonPaintContext& context);

} // namespace ButtonMarks
