// Arrow geometry. The regions and focus figures of the four arrows are mirror images of
// one another; the edges and strokes are not, each arrow drawing its own points.
#include "controls/button/ButtonArrowShapes.h"

namespace ArrowShapes {

using namespace ShapeFigures;

// Tip at the top centre, the head's base at two thirds of the height.
ShapeGeometry TopArrow(const Sides& s)
{
    // x is the tip's column, a and b the shaft's left and right columns, and d the row where the
    // head's base meets the shaft; for instance, with x = 15 and d = 20 the tip sits at (15, 0)
    // and the head's corners at (0, 20) and (w, 20).
    const std::int64_t w = s.w, h = s.h, x = s.halfW, a = s.thirdW, b = s.twoThirdsW, d = s.twoThirdsH;
    ShapeGeometry g;
    // Seven vertices in order from the tip round by the left: the head's left corner, in to the
    // shaft, down its left side, across its foot, back up, and out to the head's right corner. The
    // region runs to w and h, one past the last pixel column and row.
    g.region = PolygonRegion({ { x, 0 }, { 0, d }, { a, d }, { a, h }, { b, h }, { b, d }, { w, d } });
    // The drawn edge stays on pixels inside the box: the right and bottom points are pulled in to
    // w - 1 and h - 1, and the tip and left corner start at row and column 1. The eighth point
    // returns to the tip and closes the loop.
    g.edge = { Path({ { x, 1 }, { 1, d - 1 }, { a, d - 1 }, { a, h - 1 }, { b - 1, h - 1 }, { b - 1, d - 1 },
        { w - 1, d - 1 }, { x, 1 } }) };
    // These are the first four points of the edge: the tip, the head's left slope and base, and
    // the shaft's left side, lit or shaded by whatever pen the state gives them.
    const OutlineFigure leftSide = Path({ { x, 1 }, { 1, d - 1 }, { a, d - 1 }, { a, h - 1 } });
    // DarkShadow retraces the left side, then Shadow runs one pixel inside it, split at the head's
    // corner into the slope and the base with the shaft.
    g.visualPressed = { { DarkShadow, { leftSide } },
        { Shadow, { Path({ { x, 2 }, { 2, d - 1 } }), Path({ { 2, d - 2 }, { a + 1, d - 2 }, { a + 1, h - 1 } }) } } };
    // The one shape whose raised Visual pens run light first.
    g.visualRaised = { { Highlight, { leftSide } },
        { Shadow, { Path({ { a, h - 2 }, { b - 2, h - 2 }, { b - 2, d - 2 }, { w - 3, d - 2 }, { x, 2 } }) } } };
    // Flat and OverFlat draw the same side whether pressed or raised; only the pen the colour
    // table picks differs.
    g.flatPressed = { leftSide };
    g.flatRaised = { leftSide };
    // Highlight is drawn after Shadow and covers the inner left side and the whole outer right
    // side back to the tip at (x, 1), so any pixel both reach ends light.
    g.java = { { Shadow, { Path({ { a, h - 2 }, { b - 2, h - 2 }, { b - 2, d - 2 }, { w - 3, d - 2 }, { x, 3 } }) } },
        { Highlight,
            { Path({ { x, 3 }, { 3, d - 2 }, { a + 1, d - 2 }, { a + 1, h - 1 }, { b - 1, h - 1 }, { b - 1, d - 1 },
                { w - 1, d - 1 }, { x, 1 } }) } } };
    // The pressed line runs three pixels inside the shaft's foot, its right side and the head's
    // right half, and ends four rows below the tip; the colour table draws it in Highlight.
    g.winXpPressed = { Path({ { a + 3, h - 3 }, { b - 3, h - 3 }, { b - 3, d - 3 }, { w - 5, d - 3 }, { x, 4 } }) };
    // Five groups are matched by index to the five WinXp pens: the foot of the shaft, then the
    // right half at two depths, then the left half at two depths. Each group is drawn over the
    // ones before it.
    g.winXpGlow = { {
        { Path({ { b - 2, h - 2 }, { a, h - 2 } }) },
        { Path({ { a + 1, h - 3 }, { b - 2, h - 3 }, { b - 2, d - 2 }, { w - 3, d - 2 }, { x, 3 } }) },
        { Path({ { b - 3, h - 3 }, { b - 3, d - 3 }, { w - 5, d - 3 }, { x, 5 } }) },
        { Path({ { x, 3 }, { 3, d - 2 }, { a + 1, d - 2 }, { a + 1, h - 2 } }) },
        { Path({ { x, 5 }, { 5, d - 3 }, { a + 2, d - 3 }, { a + 2, h - 3 } }) },
    } };
    // Focus uses the same figures as the glow; only its five pens differ.
    g.winXpFocus = g.winXpGlow;
    // One closed loop two pixels inside the edge, drawn in the Vista pen for the state and, when
    // focused, drawn again in the focus pen.
    g.vista = { Path({ { x, 2 }, { 3, d - 2 }, { a + 1, d - 2 }, { a + 1, h - 2 }, { b - 2, h - 2 }, { b - 2, d - 2 },
        { w - 3, d - 2 }, { x, 2 } }) };
    // A closed polygon well inside the edge, drawn in FocusGrey; the focus dots, drawn over the
    // outline, blacken alternate fore-colour pixels of it.
    g.focus = { Polygon({ { x, 6 }, { 9, d - 5 }, { a + 4, d - 5 }, { a + 4, h - 5 }, { b - 5, h - 5 },
        { b - 5, d - 5 }, { w - 10, d - 5 } }) };
    // faceMark, winXpMark and focusPass stay empty here, so Plan appends nothing after the edge,
    // the WinXp strokes or the focus figure of this shape.
    return g;
}

// Tip at the left centre, the head's base at two thirds of the width.
ShapeGeometry LeftArrow(const Sides& s)
{
    // y is the tip's row, b the column of the head's base, and c and d the shaft's top and bottom
    // rows.
    const std::int64_t w = s.w, h = s.h, y = s.halfH, b = s.twoThirdsW, c = s.thirdH, d = s.twoThirdsH;
    ShapeGeometry g;
    // From the tip: the head's top corner, down to the shaft's top, out to the far end, down, back
    // to the head, and on to its bottom corner.
    g.region = PolygonRegion({ { 0, y }, { b, 0 }, { b, c }, { w, c }, { w, d }, { b, d }, { b, h } });
    // The edge starts at the shaft's far top corner, runs to the head, up its back and round by
    // the tip, and returns along the shaft's bottom; the head's back sits at column b - 1.
    g.edge = { Path({ { w - 1, c }, { b - 1, c }, { b - 1, 1 }, { 1, y }, { b - 1, h - 1 }, { b - 1, d - 1 },
        { w - 1, d - 1 }, { w - 1, c } }) };
    const OutlineFigure upperSide = Path({ { w - 1, c }, { b - 1, c }, { b - 1, 1 }, { 1, y } });
    // This lies one row below and one column inside the upper side and ends at (2, y); it serves
    // as the pressed Shadow and as the first Java highlight path.
    const OutlineFigure innerUpperSide = Path({ { w - 1, c + 1 }, { b - 2, c + 1 }, { b - 2, 3 }, { 2, y } });
    g.visualPressed = { { DarkShadow, { upperSide } }, { Shadow, { innerUpperSide } } };
    // Shadow is drawn first, two pixels in along the shaft's far end, its bottom and the lower
    // slope; Highlight on the upper side follows it.
    g.visualRaised = { { Shadow,
                           { Path({ { w - 2, c + 2 }, { w - 2, d - 2 }, { b - 2, d - 2 }, { b - 2, h - 3 }, { 2, y } }) } },
        { Highlight, { upperSide } } };
    g.flatPressed = { upperSide };
    g.flatRaised = { upperSide };
    // The second highlight path retraces the far end and the lower side on the edge itself,
    // starting one row below the top corner, after the shadow.
    g.java = { { Shadow, { Path({ { w - 2, c + 2 }, { w - 2, d - 2 }, { b - 2, d - 2 }, { b - 2, h - 3 }, { 3, y } }) } },
        { Highlight,
            { innerUpperSide,
                Path({ { w - 1, c + 1 }, { w - 1, d - 1 }, { b - 1, d - 1 }, { b - 1, h - 1 }, { 1, y } }) } } };
    // The pressed line runs three pixels inside the far end, the shaft's bottom and the lower
    // slope, and stops five columns from the tip.
    g.winXpPressed = { Path({ { w - 3, c + 2 }, { w - 3, d - 3 }, { b - 3, d - 3 }, { b - 3, h - 5 }, { 5, y } }) };
    // Index order matches the pens: the far end, the lower half at two depths, then the upper half
    // at two depths.
    g.winXpGlow = { {
        { Path({ { w - 2, c + 1 }, { w - 2, d - 1 } }) },
        { Path({ { w - 3, c + 1 }, { w - 3, d - 2 }, { b - 2, d - 2 }, { b - 2, h - 3 }, { 2, y } }) },
        { Path({ { w - 3, d - 3 }, { b - 3, d - 3 }, { b - 3, h - 5 }, { 4, y } }) },
        { Path({ { w - 3, c + 1 }, { b - 2, c + 1 }, { b - 2, 3 }, { 2, y } }) },
        { Path({ { w - 4, c + 2 }, { b - 3, c + 2 }, { b - 3, 5 }, { 3, y } }) },
    } };
    g.winXpFocus = g.winXpGlow;
    g.vista = { Path({ { w - 3, c + 1 }, { b - 2, c + 1 }, { b - 2, 3 }, { 2, y }, { b - 2, h - 3 }, { b - 2, d - 2 },
        { w - 2, d - 2 }, { w - 2, c } }) };
    g.focus = { Polygon({ { 6, y }, { b - 5, 9 }, { b - 5, c + 4 }, { w - 5, c + 4 }, { w - 5, d - 5 },
        { b - 5, d - 5 }, { b - 5, h - 10 } }) };
    return g;
}

// Tip at the right centre, the head's base at one third of the width.
ShapeGeometry RightArrow(const Sides& s)
{
    // a is the column of the head's base; y, c and d are read as in LeftArrow.
    const std::int64_t w = s.w, h = s.h, y = s.halfH, a = s.thirdW, c = s.thirdH, d = s.twoThirdsH;
    ShapeGeometry g;
    g.region = PolygonRegion({ { w, y }, { a, 0 }, { a, c }, { 0, c }, { 0, d }, { a, d }, { a, h } });
    // The edge begins at the shaft's bottom left, goes up and along the top, up the head's back at
    // column a to the tip at w - 1, then returns along the bottom to close.
    g.edge = { Path({ { 0, d - 1 }, { 0, c }, { a, c }, { a, 1 }, { w - 1, y }, { a, h - 1 }, { a, d - 1 },
        { 0, d - 1 } }) };
    // Five points: the shaft's left end, its top, the head's upper back and the upper slope.
    const OutlineFigure upperSide = Path({ { 0, d - 1 }, { 0, c }, { a, c }, { a, 1 }, { w - 1, y } });
    g.visualPressed = { { DarkShadow, { upperSide } },
        { Shadow, { Path({ { 1, d - 2 }, { 1, c + 1 }, { a + 1, c + 1 }, { a + 1, 3 }, { w - 2, y } }) } } };
    // Shadow here is two paths: the lower slope from two columns in at the tip, then the lower
    // slope, the head's back and the shaft's bottom from three columns in.
    g.visualRaised = { { Shadow,
                           { Path({ { w - 2, y }, { a + 1, h - 3 } }),
                               Path({ { w - 3, y }, { a + 1, h - 3 }, { a + 1, d - 2 }, { 1, d - 2 } }) } },
        { Highlight, { upperSide } } };
    g.flatPressed = { upperSide };
    g.flatRaised = { upperSide };
    g.java = { { Shadow, { Path({ { w - 3, y }, { a + 1, h - 3 }, { a + 1, d - 2 }, { 0, d - 2 } }) } },
        { Highlight,
            { Path({ { 1, d - 2 }, { 1, c + 1 }, { a + 1, c + 1 }, { a + 1, 3 }, { w - 3, y } }),
                Path({ { w - 1, y }, { a, h - 1 }, { a, d - 1 }, { 0, d - 1 } }) } } };
    // The pressed line runs two pixels inside the shaft's left end, its bottom and the lower
    // slope.
    g.winXpPressed = { Path({ { 2, c + 2 }, { 2, d - 3 }, { a + 2, d - 3 }, { a + 2, h - 5 }, { w - 5, y } }) };
    g.winXpGlow = { {
        { Path({ { 1, d - 2 }, { 1, c } }) },
        { Path({ { 2, c + 1 }, { 2, d - 2 }, { a + 1, d - 2 }, { a + 1, h - 3 }, { w - 2, y } }) },
        { Path({ { 3, d - 3 }, { a + 2, d - 3 }, { a + 2, h - 5 }, { w - 3, y } }) },
        { Path({ { 3, c + 1 }, { a + 1, c + 1 }, { a + 1, 3 }, { w - 3, y } }) },
        { Path({ { 4, c + 2 }, { a + 2, c + 2 }, { a + 2, 5 }, { w - 4, y } }) },
    } };
    g.winXpFocus = g.winXpGlow;
    g.vista = { Path({ { 1, d - 2 }, { 1, c + 1 }, { a + 1, c + 1 }, { a + 1, 3 }, { w - 2, y - 1 }, { a + 1, h - 3 },
        { a + 1, d - 2 }, { 1, d - 2 } }) };
    g.focus = { Polygon({ { w - 7, y }, { a + 4, 9 }, { a + 4, c + 4 }, { 4, c + 4 }, { 4, d - 5 }, { a + 4, d - 5 },
        { a + 4, h - 10 } }) };
    return g;
}

// Tip at the bottom centre, the head's base at one third of the height.
ShapeGeometry DownArrow(const Sides& s)
{
    // x is the tip's column, a and b the shaft's columns, and c the row of the head's base.
    const std::int64_t w = s.w, h = s.h, x = s.halfW, a = s.thirdW, b = s.twoThirdsW, c = s.thirdH;
    ShapeGeometry g;
    // From the tip at the bottom: the head's left corner, in to the shaft, up to the top, across
    // and down, then out to the right corner.
    g.region = PolygonRegion({ { x, h }, { 0, c }, { a, c }, { a, 0 }, { b, 0 }, { b, c }, { w, c } });
    // The edge starts at the shaft's top right and draws leftwards along the top first; its last
    // point, (b - 1, 0), ends beside the start rather than on it.
    g.edge = { Path({ { b, 0 }, { a, 0 }, { a, c }, { 1, c }, { x, h - 1 }, { w - 1, c }, { b - 1, c }, { b - 1, 0 } }) };
    // The shaft's top, its left side, the head's left base and the left slope to the tip.
    const OutlineFigure leftSide = Path({ { b, 0 }, { a, 0 }, { a, c }, { 1, c }, { x, h - 1 } });
    g.visualPressed = { { DarkShadow, { leftSide } },
        { Shadow, { Path({ { b - 1, 1 }, { a + 1, 1 }, { a + 1, c + 1 }, { 3, c + 1 }, { x, h - 2 } }) } } };
    // Shadow takes the shaft's right side, the right base and the right slope two pixels in, plus
    // a second right-slope line that ends one row higher at the tip.
    g.visualRaised = { { Shadow,
                           { Path({ { b - 2, 1 }, { b - 2, c + 1 }, { w - 3, c + 1 }, { x, h - 2 } }),
                               Path({ { w - 3, c + 1 }, { x, h - 3 } }) } },
        { Highlight, { leftSide } } };
    g.flatPressed = { leftSide };
    g.flatRaised = { leftSide };
    g.java = { { Shadow, { Path({ { b - 2, 2 }, { b - 2, c + 1 }, { w - 3, c + 1 }, { x, h - 3 } }) } },
        { Highlight,
            { Path({ { a + 1, 1 }, { b + 1, 1 } }), Path({ { a + 1, 2 }, { a + 1, c + 1 }, { 3, c + 1 }, { x, h - 3 } }),
                Path({ { b - 1, 2 }, { b - 1, c }, { w - 1, c }, { x, h - 1 } }) } } };
    g.winXpPressed = { Path({ { a + 3, 2 }, { b - 3, 2 }, { b - 3, c + 2 }, { w - 5, c + 2 }, { x, h - 4 } }) };
    g.winXpGlow = { {
        { Path({ { a + 1, 1 }, { b - 1, 1 } }) },
        { Path({ { a + 1, 2 }, { b - 2, 2 }, { b - 2, c + 1 }, { w - 3, c + 1 }, { x, h - 2 } }) },
        { Path({ { b - 3, 2 }, { b - 3, c + 2 }, { w - 5, c + 2 }, { x, h - 4 } }) },
        { Path({ { a + 1, 2 }, { a + 1, c + 1 }, { 3, c + 1 }, { x, h - 3 } }) },
        { Path({ { a + 2, 3 }, { a + 2, c + 2 }, { 4, c + 2 }, { x, h - 4 } }) },
    } };
    g.winXpFocus = g.winXpGlow;
    g.vista = { Path({ { b, 1 }, { a + 1, 1 }, { a + 1, c + 1 }, { 3, c + 1 }, { x - 1, h - 2 }, { w - 3, c + 1 },
        { b - 2, c + 1 }, { b - 2, 1 } }) };
    g.focus = { Polygon({ { x, h - 7 }, { 9, c + 4 }, { a + 4, c + 4 }, { a + 4, 4 }, { b - 5, 4 }, { b - 5, c + 4 },
        { w - 10, c + 4 } }) };
    return g;
}

} // namespace ArrowShapes
