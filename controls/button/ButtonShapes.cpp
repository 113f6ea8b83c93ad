// Which geometry each shape has, and the rectangle's own.
#include "controls/button/ButtonShapes.h"

#include "controls/button/ButtonArrowShapes.h"
#include "controls/button/ButtonPolygonShapes.h"
#include "controls/button/ButtonRoundShapes.h"
#include "controls/button/ButtonShapeFigures.h"

namespace ButtonShapes {

namespace {

    using namespace ShapeFigures;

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
    const Sides s { width, height };
    switch (shape) {
    case EnumButtonShape::Rectangle:
        return Rectangle(width, height);
    case EnumButtonShape::RoundedRectangle:
        return RoundShapes::RoundedRectangle(s);
    case EnumButtonShape::Round:
        return RoundShapes::Round(s);
    case EnumButtonShape::Diamond:
        return PolygonShapes::Diamond(s);
    case EnumButtonShape::Top_Triangle:
        return PolygonShapes::TopTriangle(s);
    case EnumButtonShape::Left_Triangle:
        return PolygonShapes::LeftTriangle(s);
    case EnumButtonShape::Right_Triangle:
        return PolygonShapes::RightTriangle(s);
    case EnumButtonShape::Down_Triangle:
        return PolygonShapes::DownTriangle(s);
    case EnumButtonShape::top_Arrow:
        return ArrowShapes::TopArrow(s);
    case EnumButtonShape::Left_Arrow:
        return ArrowShapes::LeftArrow(s);
    case EnumButtonShape::Right_Arrow:
        return ArrowShapes::RightArrow(s);
    case EnumButtonShape::Down_Arrow:
        return ArrowShapes::DownArrow(s);
    default:
        return std::nullopt;
    }
}

} // namespace ButtonShapes
