// Rounded rectangle and round geometry. The rounded rectangle's strokes follow its
// straight sides and round only the corners they pass; the round shape's are arcs of
// circles one to three pixels inside the edge.
#include "controls/button/ButtonRoundShapes.h"

namespace RoundShapes {

using namespace ShapeFigures;

ShapeGeometry RoundedRectangle(const Sides& s)
{
    const std::int64_t w = s.w, h = s.h;
    ShapeGeometry g;
    g.region = { OutlineRegion::Kind::RoundRect, { { 0, 0 }, { w, h }, { 15, 15 } } };
    g.edge = { RoundRect({ 0, 0 }, { w - 1, h - 1 }, { 16, 16 }) };
    // The top side, the top-left corner and the left side down to the bottom-left corner.
    auto upperLeft = [w, h](std::int64_t in) {
        return OutlineFigures { Path({ { 10, in }, { w - 8, in } }),
            Arc({ 17, 17 }, { in, in }, { 10, in }, { in, 10 }), Path({ { in, 10 }, { in, h - 10 } }) };
    };
    OutlineFigures outerPressed = upperLeft(0);
    outerPressed.push_back(Arc({ 17, h - 17 }, { 0, h - 1 }, { -16, h - 16 }, { 9, h }));
    outerPressed.push_back(Arc({ 16, h - 16 }, { 0, h - 2 }, { -16, h - 16 }, { 8, h }));
    OutlineFigures innerPressed = upperLeft(1);
    innerPressed.push_back(Arc({ 17, h - 16 }, { 1, h - 2 }, { -16, h - 16 }, { 9, h - 1 }));
    g.visualPressed = { { DarkShadow, outerPressed }, { Shadow, innerPressed } };

    OutlineFigures light = upperLeft(0);
    light.push_back(Arc({ 17, h - 17 }, { 0, h - 2 }, { -16, h - 16 }, { 9, h - 1 }));
    light.push_back(Arc({ 17, h - 17 }, { 0, h - 1 }, { -16, h - 16 }, { 9, h - 1 }));
    g.visualRaised = { { Shadow, { RoundRect({ 0, 0 }, { w - 2, h - 2 }, { 15, 15 }) } }, { Highlight, light } };

    g.flatPressed = upperLeft(0);
    g.flatPressed.push_back(Arc({ 17, h - 17 }, { 0, h - 1 }, { -16, h - 16 }, { 9, h - 1 }));
    g.flatRaised = g.flatPressed;
    g.java = { { Shadow, { RoundRect({ 0, 0 }, { w - 2, h - 2 }, { 16, 16 }) } },
        { Highlight, { RoundRect({ 1, 1 }, { w - 1, h - 1 }, { 16, 16 }) } } };
    g.winXpPressed = { Arc({ w - 17, h - 17 }, { w - 3, h - 3 }, { w - 10, h - 3 }, { w - 2, h - 10 }),
        Path({ { w - 9, h - 4 }, { 8, h - 4 } }), Path({ { w - 4, 4 }, { w - 4, h - 9 } }) };
    // The glow and the focus set differ only where pen 2's lower-left arc ends.
    auto winXp = [w, h](std::int64_t lowerLeftEnd) {
        return std::array<OutlineFigures, 5> { {
            { Arc({ 16, h - 17 }, { 1, h - 2 }, { -17, h }, { 8, h - 1 }), Path({ { w - 8, h - 3 }, { 8, h - 3 } }),
                Arc({ w - 17, h - 17 }, { w - 2, h - 2 }, { w - 10, h - 2 }, { w - 1, h - 10 }) },
            { Arc({ 17, h - 18 }, { 1, h - 3 }, { -18, h }, { 10, lowerLeftEnd }), Path({ { 1, 6 }, { 1, h - 8 } }),
                Path({ { w - 8, h - 4 }, { 8, h - 4 } }),
                Arc({ w - 17, h - 17 }, { w - 3, h - 3 }, { w - 10, h - 2 }, { w - 1, h - 10 }),
                Path({ { w - 3, 6 }, { w - 3, h - 8 } }) },
            { Path({ { 2, 7 }, { 2, h - 7 } }), Path({ { w - 4, 7 }, { w - 4, h - 7 } }),
                Arc({ 17, 17 }, { 1, 1 }, { 8, 0 }, { 0, 8 }), Arc({ w - 17, 17 }, { w - 2, 1 }, { w - 1, 8 }, { w - 12, 1 }),
                Arc({ w - 17, 17 }, { w - 3, 2 }, { w - 1, 8 }, { w - 12, 1 }),
                Arc({ 17, 17 }, { 2, 2 }, { 8, 0 }, { 0, 8 }) },
            { Path({ { 10, 1 }, { w - 7, 1 } }) },
            { Path({ { 10, 2 }, { w - 8, 2 } }) },
        } };
    };
    g.winXpGlow = winXp(h - 1);
    g.winXpFocus = winXp(h);
    g.vista = { RoundRect({ 1, 1 }, { w - 2, h - 2 }, { 14, 14 }) };
    g.focus = { RoundRect({ 4, 4 }, { w - 5, h - 5 }, { 15, 15 }) };
    return g;
}

ShapeGeometry Round(const Sides& s)
{
    const std::int64_t w = s.w, h = s.h;
    // The circle one pixel inside the edge, from the top right round the left to the bottom left.
    const OutlineFigure upperLeftArc = Arc({ w - 2, h - 2 }, { 1, 1 }, { w - 2, 1 }, { 1, h - 2 });
    ShapeGeometry g;
    g.region = { OutlineRegion::Kind::Ellipse, { { 0, 0 }, { w, h } } };
    g.edge = { RoundRect({ 1, 1 }, { w - 2, h - 2 }, { w - 2, h - 2 }) };
    g.visualPressed = { { DarkShadow, { upperLeftArc } },
        { Shadow, { Arc({ w - 3, h - 3 }, { 2, 2 }, { w - 3, 2 }, { 2, h - 3 }) } } };
    g.visualRaised
        = { { Shadow, { Arc({ 1, 1 }, { w - 3, h - 3 }, { s.thirdW, s.halfH }, { w - 3, 1 }) } }, { Highlight, { upperLeftArc } } };
    g.flatPressed = { upperLeftArc };
    g.flatRaised = { upperLeftArc };
    g.java = { { Shadow, { Arc({ w - 3, h - 3 }, { 2, 2 }, { s.halfW, h - 3 }, { s.halfW, 3 }) } },
        { Highlight,
            { Arc({ w - 3, h - 3 }, { 2, 2 }, { s.halfW, 2 }, { s.halfW, h - 2 }),
                Arc({ w - 2, h - 2 }, { 1, 1 }, { s.halfW, h - 2 }, { s.halfW, 2 }) } } };
    g.winXpPressed = { Arc({ w - 4, h - 4 }, { 3, 3 }, { s.halfW, h - 2 }, { s.halfW, 3 }) };
    g.winXpGlow = { {
        { Arc({ 2, 2 }, { w - 3, h - 3 }, { 2, h - 3 }, { w - 3, h - 3 }) },
        { Arc({ 2, 2 }, { w - 3, h - 4 }, { 3, 3 }, { w - 2, 4 }) },
        { Arc({ 3, 3 }, { w - 4, h - 3 }, { 2, 3 }, { w - 2, 3 }) },
        { Arc({ w - 3, h - 2 }, { 2, 2 }, { w - 3, 3 }, { 3, 3 }) },
        { Arc({ w - 3, h - 3 }, { 3, 3 }, { w - 3, 4 }, { 4, 4 }) },
    } };
    g.winXpFocus = g.winXpGlow;
    g.vista = { RoundRect({ 2, 2 }, { w - 3, h - 3 }, { w - 3, h - 3 }) };
    g.focus = { RoundRect({ 4, 4 }, { w - 5, h - 5 }, { w - 5, h - 5 }) };
    return g;
}

} // namespace RoundShapes
