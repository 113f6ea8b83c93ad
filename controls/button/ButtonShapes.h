#pragma once
// The geometry of each button shape, as expressions of the surface's width and height.
#include "controls/button/ButtonOutline.h"

#include <optional>

namespace ButtonShapes {

// Nothing for a shape that has no outline of its own.
std::optional<ShapeGeometry> GeometryOf(EnumButtonShape shape, std::int64_t width, std::int64_t height);

} // namespace ButtonShapes
