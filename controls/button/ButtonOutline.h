#pragma once
// The outline of a button's shape as data: the window region, the strokes with their
// pens in drawing order, and whether the grey focus figure was among them. Each shape
// gives its geometry; one colour table picks the strokes of the style and state; one
// executor draws a plan and hands back the region.
#include "controls/button/ButtonEnums.h"
#include "controls/button/ButtonPaintContext.h"
#include "controls/common/OleColor.h"
#include "controls/common/PaintSurface.h"

#include <QRegion>
#include <array>
#include <cstdint>
#include <vector>

struct OutlineFigure {
    enum class Kind {
        // Moves to the first point and draws lines to each next one.
        Path,
        // Box corner 1, box corner 2, start point, end point.
        Arc,
        // Top-left, bottom-right and the corner ellipse's width and height as a point.
        RoundRect,
        // The closed outline through the points.
        Polygon,
        // Sets each point black; the pen stays as it is.
        BlackPixels,
        // Over the columns of the first point to the second and every second row from
        // the first point's down to the second's, pixels of the pen's colour turn black.
        PenPixelPass,
    };
    Kind kind = Kind::Path;
    std::vector<SurfacePoint> points;
    bool operator==(const OutlineFigure&) const = default;
};

using OutlineFigures = std::vector<OutlineFigure>;

// One pen colour (as a colour property) and the figures drawn with it.
struct OutlineStroke {
    OvColor pen = 0;
    OutlineFigures figures;
    bool operator==(const OutlineStroke&) const = default;
};

struct OutlineRegion {
    enum class Kind {
        // The window is not cut: any earlier region is taken away.
        None,
        // Points: top-left, bottom-right, and the corner ellipse's width and height.
        RoundRect,
        // Points: the two corners of the box.
        Ellipse,
        // Points: the vertices, filled by the winding rule.
        Polygon,
    };
    Kind kind = Kind::None;
    std::vector<SurfacePoint> points;
    bool operator==(const OutlineRegion&) const = default;
};

// Where a shape draws each group of strokes. The system-colour groups carry their pens,
// since a shape may order them its own way; the other groups take the pens of the
// colour table.
struct ShapeGeometry {
    OutlineRegion region;
    OutlineFigures edge;
    std::vector<OutlineStroke> visualPressed;
    std::vector<OutlineStroke> visualRaised;
    OutlineFigures flatPressed;
    OutlineFigures flatRaised;
    std::vector<OutlineStroke> java;
    OutlineFigures winXpPressed;
    std::array<OutlineFigures, 5> winXpGlow;
    std::array<OutlineFigures, 5> winXpFocus;
    OutlineFigures vista;
    OutlineFigures focus;
    // Drawn with the edge, in its pen, when the face is not see-through.
    OutlineFigures faceMark;
    // Drawn after whichever WinXp strokes the state drew, in their last pen.
    OutlineFigures winXpMark;
    // Drawn right after the focus figure, in its pen.
    OutlineFigures focusPass;
};

struct OutlineInputs {
    EnumButtonShape shape {};
    EnumButtonStyle style {};
    bool pressed = false;
    bool hovering = false;
    bool focusRect = false;
    bool focused = false;
    bool enabled = true;
    // ButtonStyleColors is Transparent.
    bool transparentFace = false;
    std::int64_t width = 1;
    std::int64_t height = 1;
    // The state's border colour, which the painter set before the outline.
    OvColor entryPen = 0;
};

struct OutlinePlan {
    OutlineRegion region;
    std::vector<OutlineStroke> strokes;
    bool focusFigureDrawn = false;
    bool operator==(const OutlinePlan&) const = default;
};

namespace ButtonOutline {

inline constexpr OvColor FocusGrey = 13750737;

// The plan of the shape for the style and state. A value outside the enumeration gets
// no strokes and no region, so no region of another shape stays behind.
OutlinePlan Plan(const OutlineInputs& inputs);

// Draws the strokes in order, leaving the fore colour at the last pen, and returns the
// window region (empty for none, or for one that cannot be made).
QRegion Execute(const OutlinePlan& plan, ButtonPaintContext& context);

} // namespace ButtonOutline
