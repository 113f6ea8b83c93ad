// Diamond and triangle geometry. The triangles are one family turned with their apex,
// but each keeps small offsets of its own, so every one lists its own points.
#include "controls/button/ButtonPolygonShapes.h"

namespace PolygonShapes {

using namespace ShapeFigures;

// Region corners use w and h, one past the last pixel, while the edge path stops at w - 1 and h -
// 1. With w = h = 25 and halfW = 12, the region's right corner is (25, 12) and the edge's is (24,
// 12). The edge path ends on its starting point to close the outline.
ShapeGeometry Diamond(const Sides& s)
{
    const std::int64_t w = s.w, h = s.h, x = s.halfW, y = s.halfH;
    ShapeGeometry g;
    g.region = PolygonRegion({ { w, y }, { x, 0 }, { 0, y }, { x, h } });
    g.edge = { Path({ { 0, y }, { x, h - 1 }, { w - 1, y }, { x, 0 }, { 0, y } }) };
    // A solid face gets the pixel below the top corner in the edge's colour.
    g.faceMark = { Path({ { x, 1 }, { x, 0 } }) };
    // Shared by the pressed dark shadow, the raised highlight and both flat states.
    const OutlineFigure upperLeft = Path({ { x, 0 }, { 0, y }, { x, h - 1 } });
    // Each entry pairs a colour with its figures. Pressed puts the dark line on the upper left
    // with a shadow one pixel inside; raised puts the shadow on the lower right.
    g.visualPressed
        = { { DarkShadow, { upperLeft } }, { Shadow, { Path({ { x, 1 }, { 1, y }, { x, h - 2 } }) } } };
    g.visualRaised = { { Shadow, { Path({ { x, h - 2 }, { w - 2, y }, { x, 1 } }) } }, { Highlight, { upperLeft } } };
    g.flatPressed = { upperLeft };
    g.flatRaised = { upperLeft };
    g.java = { { Shadow, { Path({ { x, 1 }, { w - 2, y }, { x, h - 2 } }) } },
        { Highlight,
            { Path({ { x, 1 }, { 1, y }, { x, h - 2 } }), Path({ { x, 0 }, { w - 1, y }, { x, h - 1 } }) } } };
    // The lower-right half, inset three to four pixels from the corners.
    g.winXpPressed = { Path({ { x, h - 4 }, { w - 4, y }, { x, 3 } }) };
    // Five groups, stepping from the lower-right edge at h - 2 and h - 3 round to the upper-left
    // lines one and two pixels in.
    g.winXpGlow = { {
        { Path({ { x, h - 2 }, { w - 2, y } }) },
        { Path({ { x, h - 3 }, { w - 3, y } }), Path({ { 1, y }, { x, h - 2 } }), Path({ { w - 2, y }, { x, 1 } }) },
        { Path({ { 2, y }, { x, h - 3 } }), Path({ { w - 3, y }, { x, 2 } }) },
        { Path({ { x, 1 }, { 1, y } }) },
        { Path({ { x, 2 }, { 2, y } }) },
    } };
    // Focus draws the same figures as the glow.
    g.winXpFocus = g.winXpGlow;
    // The WinXp strokes leave the top corner's inner pixel black.
    g.winXpMark = { { OutlineFigure::Kind::BlackPixels, { { x, 1 } } } };
    // The edge inset by one pixel on every side, closed on itself.
    g.vista = { Path({ { 1, y }, { x, h - 2 }, { w - 2, y }, { x, 1 }, { 1, y } }) };
    // Inset five to six pixels; with w = h = 25 and halves of 12, the corners are (19, 12), (12,
    // 5), (5, 12) and (12, 19).
    g.focus = { Polygon({ { w - 6, y }, { x, 5 }, { 5, y }, { x, h - 6 } }) };
    // Dots the grey figure on every second row, and any face pixel of that grey with it.
    g.focusPass = { { OutlineFigure::Kind::PenPixelPass, { { 2, 1 }, { w - 2, h - 1 } } } };
    return g;
}

// Apex at the top centre and base along the bottom. No faceMark, winXpMark or focusPass is set, so
// those keep ShapeGeometry's defaults.
ShapeGeometry TopTriangle(const Sides& s)
{
    const std::int64_t w = s.w, h = s.h, x = s.halfW;
    ShapeGeometry g;
    g.region = PolygonRegion({ { 0, h }, { x, 0 }, { w, h } });
    // Starts one row below the apex and keeps one pixel in from the left and bottom.
    g.edge = { Path({ { x, 1 }, { 1, h - 1 }, { w - 2, h - 1 }, { x, 1 } }) };
    const OutlineFigure shadow = Path({ { 1, h - 2 }, { w - 3, h - 2 }, { x, 3 } });
    g.visualPressed = { { DarkShadow, { Path({ { x, 1 }, { 1, h - 1 } }) } },
        { Shadow, { Path({ { x, 3 }, { 3, h - 3 } }) } } };
    g.visualRaised = { { Shadow, { shadow } }, { Highlight, { Path({ { x, 2 }, { 1, h - 1 } }) } } };
    g.flatPressed = { Path({ { x, 1 }, { 1, h - 1 } }) };
    g.flatRaised = { Path({ { x, 2 }, { 1, h - 1 } }) };
    g.java = { { Shadow, { shadow } },
        { Highlight, { Path({ { x, 3 }, { 2, h - 1 } }), Path({ { 2, h - 1 }, { w - 2, h - 1 }, { x, 1 } }) } } };
    // The base and right side, inset four to five pixels.
    g.winXpPressed = { Path({ { 4, h - 3 }, { w - 5, h - 3 }, { x, 5 } }) };
    g.winXpGlow = { {
        { Path({ { 2, h - 2 }, { w - 1, h - 2 } }) },
        { Path({ { 3, h - 3 }, { w - 4, h - 3 }, { x, 3 } }) },
        { Path({ { w - 5, h - 4 }, { x, 5 } }) },
        { Path({ { x, 3 }, { 3, h - 3 } }) },
        { Path({ { x, 4 }, { 3, h - 3 } }) },
    } };
    g.winXpFocus = g.winXpGlow;
    g.vista = { Path({ { x, 2 }, { 2, h - 2 }, { w - 3, h - 2 }, { x, 2 } }) };
    // With w = h = 25 and x = 12, the corners are (7, 20), (12, 9) and (17, 20).
    g.focus = { Polygon({ { 7, h - 5 }, { x, 9 }, { w - 8, h - 5 } }) };
    return g;
}

// Apex at the left middle, with the base as the right side.
ShapeGeometry LeftTriangle(const Sides& s)
{
    const std::int64_t w = s.w, h = s.h, y = s.halfH;
    ShapeGeometry g;
    g.region = PolygonRegion({ { 0, y }, { w, 0 }, { w, h } });
    g.edge = { Path({ { 1, y }, { w - 1, 1 }, { w - 1, h - 1 }, { 1, y } }) };
    const OutlineFigure upperSide = Path({ { w - 1, 1 }, { 1, y } });
    // Pressed and flat outlines share the upper slope. Pressed adds a shadow two pixels further
    // in.
    g.visualPressed = { { DarkShadow, { upperSide } }, { Shadow, { Path({ { w - 3, 3 }, { 3, y } }) } } };
    g.visualRaised
        = { { Shadow, { Path({ { 2, y }, { w - 2, h - 3 }, { w - 2, 1 } }) } }, { Highlight, { upperSide } } };
    g.flatPressed = { upperSide };
    g.flatRaised = { upperSide };
    g.java = { { Shadow, { Path({ { w - 2, 2 }, { w - 2, h - 3 }, { 3, y } }) } },
        { Highlight, { Path({ { 3, y }, { w - 1, 2 }, { w - 1, h - 1 }, { 1, y } }) } } };
    // Inset three to five pixels from the right side and its corners.
    g.winXpPressed = { Path({ { w - 3, 5 }, { w - 3, h - 5 }, { 5, y } }) };
    g.winXpGlow = { {
        { Path({ { w - 2, 2 }, { w - 2, h - 1 } }) },
        { Path({ { w - 3, 2 }, { w - 3, h - 3 }, { 3, y } }) },
        { Path({ { w - 3, h - 4 }, { 5, y } }) },
        { Path({ { 3, y }, { w - 3, 3 } }) },
        { Path({ { 4, y }, { w - 4, 4 } }) },
    } };
    g.winXpFocus = g.winXpGlow;
    g.vista = { Path({ { 2, y }, { w - 2, 2 }, { w - 2, h - 2 }, { 2, y } }) };
    // With w = h = 25 and y = 12, the corners are (9, 12), (20, 7) and (20, 17).
    g.focus = { Polygon({ { 9, y }, { w - 5, 7 }, { w - 5, h - 8 } }) };
    return g;
}

// Apex at the right middle, with the base as the left column.
ShapeGeometry RightTriangle(const Sides& s)
{
    const std::int64_t w = s.w, h = s.h, y = s.halfH;
    ShapeGeometry g;
    g.region = PolygonRegion({ { w, y }, { 0, 0 }, { 0, h } });
    // Starts at w - 2 on the apex row but ends at w - 1, so the path is not closed on its first
    // point.
    g.edge = { Path({ { w - 2, y }, { 0, 1 }, { 0, h - 1 }, { w - 1, y } }) };
    const OutlineFigure shadow = Path({ { 1, h - 3 }, { w - 3, y } });
    g.visualPressed = { { DarkShadow, { Path({ { w - 2, y }, { 0, 1 }, { 0, h - 1 } }) } },
        { Shadow, { Path({ { w - 5, y }, { 1, 2 }, { 1, h - 2 } }) } } };
    g.visualRaised = { { Shadow, { shadow } }, { Highlight, { Path({ { w - 3, y }, { 0, 1 }, { 0, h - 1 } }) } } };
    g.flatPressed = { Path({ { w - 2, y }, { 0, 1 }, { 0, h - 1 } }) };
    g.flatRaised = { Path({ { w - 3, y }, { 0, 1 }, { 0, h - 1 } }) };
    // The shadow reuses the lower-right side; the highlight runs round the inner left edge out to
    // the apex.
    g.java = { { Shadow, { shadow } }, { Highlight, { Path({ { w - 5, y }, { 1, 3 }, { 1, h - 2 }, { w - 1, y } }) } } };
    g.winXpPressed = { Path({ { 2, 4 }, { 2, h - 5 }, { w - 6, y } }) };
    g.winXpGlow = { {
        { Path({ { 1, 2 }, { 1, h - 1 } }) },
        { Path({ { 2, 2 }, { 2, h - 3 }, { w - 4, y } }) },
        { Path({ { 3, h - 5 }, { w - 5, y } }) },
        { Path({ { w - 4, y }, { 4, 4 } }) },
        { Path({ { w - 5, y }, { 5, 5 } }) },
    } };
    g.winXpFocus = g.winXpGlow;
    g.vista = { Path({ { w - 3, y }, { 1, 2 }, { 1, h - 2 }, { w - 2, y } }) };
    // With w = h = 25 and y = 12, the corners are (15, 12), (4, 7) and (4, 17).
    g.focus = { Polygon({ { w - 10, y }, { 4, 7 }, { 4, h - 8 } }) };
    return g;
}

// Apex at the bottom centre, with the base along row 1.
ShapeGeometry DownTriangle(const Sides& s)
{
    const std::int64_t w = s.w, h = s.h, x = s.halfW;
    ShapeGeometry g;
    // The top row stays outside the window.
    g.region = PolygonRegion({ { 0, 1 }, { x, h }, { w, 1 } });
    // The edge runs along row 1, matching the region's top.
    g.edge = { Path({ { x, h - 1 }, { w - 1, 1 }, { 1, 1 }, { x, h - 1 } }) };
    g.visualPressed = { { DarkShadow, { Path({ { x, h - 1 }, { 1, 1 }, { w - 1, 1 } }) } },
        { Shadow, { Path({ { x, h - 4 }, { 2, 2 }, { w - 3, 2 } }) } } };
    g.visualRaised = { { Shadow, { Path({ { w - 2, 1 }, { x, h - 3 } }) } },
        { Highlight, { Path({ { x, h - 2 }, { 1, 1 }, { w - 1, 1 } }) } } };
    g.flatPressed = { Path({ { x, h - 1 }, { 1, 1 }, { w - 1, 1 } }) };
    g.flatRaised = { Path({ { x, h - 2 }, { 1, 1 }, { w - 1, 1 } }) };
    g.java = { { Shadow, { Path({ { w - 3, 2 }, { x, h - 3 } }) } },
        { Highlight, { Path({ { w - 2, 2 }, { 2, 2 }, { x, h - 4 } }), Path({ { x, h - 1 }, { w - 1, 1 } }) } } };
    // The top base, inset three to four pixels, down to five above the apex.
    g.winXpPressed = { Path({ { 4, 3 }, { w - 5, 3 }, { x, h - 5 } }) };
    g.winXpGlow = { {
        { Path({ { 2, 2 }, { w - 2, 2 } }) },
        { Path({ { 3, 3 }, { w - 3, 3 }, { x, h - 3 } }) },
        { Path({ { w - 5, 4 }, { x, h - 4 } }) },
        { Path({ { x, h - 4 }, { 3, 3 } }) },
        { Path({ { x, h - 5 }, { 4, 4 } }) },
    } };
    g.winXpFocus = g.winXpGlow;
    g.vista = { Path({ { x, h - 2 }, { w - 2, 2 }, { 2, 2 }, { x, h - 2 } }) };
    // With w = h = 25 and x = 12, the corners are (6, 4), (12, 15) and (17, 4).
    g.focus = { Polygon({ { 6, 4 }, { x, h - 10 }, { w - 8, 4 } }) };
    return g;
}

} // namespace PolygonShapes
