#pragma once
// The four arrows: a triangular head spanning the whole side and a shaft of the middle
// third, cut as seven-point polygon regions.
#include "controls/button/ButtonShapeFigures.h"

namespace ArrowShapes {

ShapeGeometry TopArrow(const ShapeFigures::Sides& s);
ShapeGeometry LeftArrow(const ShapeFigures::Sides& s);
ShapeGeometry RightArrow(const ShapeFigures::Sides& s);
ShapeGeometry DownArrow(const ShapeFigures::Sides& s);

} // namespace ArrowShapes
