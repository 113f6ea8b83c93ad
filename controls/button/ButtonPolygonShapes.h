#pragma once
// The diamond and the four triangles: polygon regions over their corners, edges and
// strokes of straight paths.
#include "controls/button/ButtonShapeFigures.h"

namespace PolygonShapes {

ShapeGeometry Diamond(const ShapeFigures::Sides& s);
ShapeGeometry TopTriangle(const ShapeFigures::Sides& s);
ShapeGeometry LeftTriangle(const ShapeFigures::Sides& s);
ShapeGeometry RightTriangle(const ShapeFigures::Sides& s);
ShapeGeometry DownTriangle(const ShapeFigures::Sides& s);

} // namespace PolygonShapes
