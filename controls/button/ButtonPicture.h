#pragma once
// The picture layer of the button's face: placed by PictureAlignment, pressed one pixel
// down and right, greyed at rest when asked and always when disabled.
#include "controls/button/ButtonPaintContext.h"

namespace ButtonPicture {

void Paint(ButtonPaintContext& context);

} // namespace ButtonPicture
