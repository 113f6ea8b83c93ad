#pragma once
// Building blocks of the shape geometries: figures and regions from their points, the
// system-colour pens, and the shares of a side (half, third, two thirds) rounded to
// the nearest pixel with halves to even.
#include "controls/button/ButtonOutline.h"
#include "controls/common/Rounding.h"
#include "controls/common/SystemColors.h"

namespace ShapeFigures {

inline constexpr OvColor Shadow = OleColor::SystemColor(SystemColors::ButtonShadow);
inline constexpr OvColor Highlight = OleColor::SystemColor(SystemColors::ButtonHighlight);
inline constexpr OvColor DarkShadow = OleColor::SystemColor(SystemColors::DarkShadow3D);

inline OutlineFigure Path(std::vector<SurfacePoint> points) { return { OutlineFigure::Kind::Path, std::move(points) }; }

inline OutlineFigure Polygon(std::vector<SurfacePoint> points)
{
    return { OutlineFigure::Kind::Polygon, std::move(points) };
}

// The arc of the ellipse in the box corner1/corner2, from the ray through `from` to the
// ray through `to`.
inline OutlineFigure Arc(SurfacePoint corner1, SurfacePoint corner2, SurfacePoint from, SurfacePoint to)
{
    return { OutlineFigure::Kind::Arc, { corner1, corner2, from, to } };
}

inline OutlineFigure RoundRect(SurfacePoint topLeft, SurfacePoint bottomRight, SurfacePoint corner)
{
    return { OutlineFigure::Kind::RoundRect, { topLeft, bottomRight, corner } };
}

inline OutlineRegion PolygonRegion(std::vector<SurfacePoint> points)
{
    return { OutlineRegion::Kind::Polygon, std::move(points) };
}

// side / divisor, rounded.
inline std::int64_t Share(std::int64_t side, double divisor)
{
    return Rounding::RoundHalfEven(static_cast<double>(side) / divisor);
}

// The shares of the width and the height that the shapes place their corners on.
struct Sides {
    std::int64_t w, h;
    std::int64_t halfW = Share(w, 2), halfH = Share(h, 2);
    std::int64_t thirdW = Share(w, 3), thirdH = Share(h, 3);
    std::int64_t twoThirdsW = Share(w, 1.5), twoThirdsH = Share(h, 1.5);
};

} // namespace ShapeFigures
