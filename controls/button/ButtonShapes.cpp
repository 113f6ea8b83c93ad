// Shape geometry. Each figure lists its points as the shape's table gives them; W and H
// are the surface's width and height, the region's far edges W and H themselves.
#include "controls/button/ButtonShapes.h"

#include "controls/common/SystemColors.h"

namespace ButtonShapes {

namespace {

    constexpr OvColor Shadow = OleColor::SystemColor(SystemColors::ButtonShadow);
    constexpr OvColor Highlight = OleColor::SystemColor(SystemColors::ButtonHighlight);
    constexpr OvColor DarkShadow = OleColor::SystemColor(SystemColors::DarkShadow3D);

    OutlineFigure Path(std::vector<SurfacePoint> points) { return { OutlineFigure::Kind::Path, std::move(points) }; }

    ShapeGeometry Rectangle(std::int64_t w, std::int64_t h)
    {
        ShapeGeometry g;
        g.edge = { Path({ { 0, 0 }, { 0, h - 1 }, { w - 1, h - 1 }, { w - 1, 0 }, { 0, 0 } }) };
        const OutlineFigure lightSides = Path({ { w - 1, 0 }, { 0, 0 }, { 0, h - 1 } });
        g.visualPressed
            = { { DarkShadow, { lightSides } }, { Shadow, { Path({ { w - 1, 1 }, { 1, 1 }, { 1, h - 1 } }) } } };
        g.visualRaised
            = { { Shadow, { Path({ { w - 2, 0 }, { w - 2, h - 2 }, { 0, h - 2 } }) } }, { Highlight, { lightSides } } };
        g.flatPressed = { lightSides };
        g.flatRaised = { lightSides };
        g.java = { { Shadow, { Path({ { w - 2, 1 }, { w - 2, h - 2 }, { 2, h - 2 } }) } },
            { Highlight, { Path({ { w - 1, 1 }, { 1, 1 }, { 1, h - 1 }, { w - 1, h - 1 }, { w - 1, 1 } }) } } };
        g.winXpPressed = { Path({ { 2, h - 3 }, { w - 3, h - 3 }, { w - 3, 2 } }) };
        g.winXpGlow = { {
            { Path({ { w - 2, h - 2 }, { 0, h - 2 } }) },
            { Path({ { 1, 1 }, { 1, h - 3 }, { w - 2, h - 3 }, { w - 2, 1 } }) },
            { Path({ { 2, 2 }, { 2, h - 3 } }), Path({ { w - 3, h - 4 }, { w - 3, 2 } }) },
            { Path({ { 1, 1 }, { w - 1, 1 } }) },
            { Path({ { 2, 2 }, { w - 2, 2 } }) },
        } };
        g.winXpFocus = g.winXpGlow;
        g.vista = { Path({ { 1, 1 }, { 1, h - 2 }, { w - 2, h - 2 }, { w - 2, 1 }, { 1, 1 } }) };
        g.focus = { Path({ { 4, 4 }, { 4, h - 5 }, { w - 5, h - 5 }, { w - 5, 4 }, { 4, 4 } }) };
        return g;
    }

} // namespace

std::optional<ShapeGeometry> GeometryOf(EnumButtonShape shape, std::int64_t width, std::int64_t height)
{
    switch (shape) {
    case EnumButtonShape::Rectangle:
        return Rectangle(width, height);
    default:
        return std::nullopt;
    }
}

} // namespace ButtonShapes
