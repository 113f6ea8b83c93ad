#pragma once
// The rounded rectangle and the round shape: regions cut by ellipses, edges and
// strokes of rounded rectangles and arcs.
#include "controls/button/ButtonShapeFigures.h"

namespace RoundShapes {

ShapeGeometry RoundedRectangle(const ShapeFigures::Sides& s);
ShapeGeometry Round(const ShapeFigures::Sides& s);

} // namespace RoundShapes
