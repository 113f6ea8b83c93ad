// The common outline scheme: edge in the entry pen, the style's strokes by the colour
// table, the grey focus figure; and the executor that draws a plan.
#include "controls/button/ButtonOutline.h"

#include "controls/button/ButtonShapes.h"
#include "controls/common/SystemColors.h"

#include <algorithm>

namespace ButtonOutline {

namespace {

    constexpr OvColor Highlight = OleColor::SystemColor(SystemColors::ButtonHighlight);
    constexpr OvColor DarkShadow = OleColor::SystemColor(SystemColors::DarkShadow3D);

    // Five pens each, matched by index to the five figure groups of winXpGlow and winXpFocus.
    constexpr std::array<OvColor, 5> WinXpGlowPens = { 1088220, 3257072, 9492215, 13562879, 9231359 };
    constexpr std::array<OvColor, 5> WinXpFocusPens = { 14257497, 14854529, 15782325, 16242621, 16771022 };
    constexpr OvColor VistaPressedLine = 13611123;
    constexpr OvColor VistaLine = 16777215;
    constexpr OvColor VistaFocusLine = 16698372;

    void Append(OutlineFigures& figures, const OutlineFigures& more)
    {
        figures.insert(figures.end(), more.begin(), more.end());
    }

    // Adds five strokes in index order, so figure group 4 is drawn last, over the others.
    void AddWinXpSet(std::vector<OutlineStroke>& strokes, const std::array<OvColor, 5>& pens,
        const std::array<OutlineFigures, 5>& figures)
    {
        for (std::size_t i = 0; i < pens.size(); ++i)
            strokes.push_back({ pens[i], figures[i] });
    }

    // The colour table: which strokes the style draws in this state, in drawing order.
    std::vector<OutlineStroke> StyleStrokes(const ShapeGeometry& g, const OutlineInputs& in)
    {
        // Only the WinXp and Vista branches use the focus state here; the other styles' focus is
        // the grey figure that Plan adds.
        const bool focused = in.focusRect && in.focused;
        std::vector<OutlineStroke> strokes;
        switch (in.style) {
        case EnumButtonStyle::Visual:
            // Visual strokes carry the shape's own pens and order.
            return in.pressed ? g.visualPressed : g.visualRaised;
        case EnumButtonStyle::Flat:
            if (in.pressed)
                return { { DarkShadow, g.flatPressed } };
            return { { Highlight, g.flatRaised } };
        // OverFlat draws nothing when the button is neither pressed nor hovered.
        case EnumButtonStyle::OverFlat:
            if (in.pressed)
                return { { DarkShadow, g.flatPressed } };
            if (in.hovering)
                return { { Highlight, g.flatRaised } };
            return {};
        case EnumButtonStyle::Java:
            return in.enabled ? g.java : std::vector<OutlineStroke> {};
        case EnumButtonStyle::WinXp:
            // Pressed wins over hover, and hover over focus; with none of them WinXp draws no
            // strokes.
            if (in.pressed)
                strokes.push_back({ Highlight, g.winXpPressed });
            else if (in.hovering)
                AddWinXpSet(strokes, WinXpGlowPens, g.winXpGlow);
            else if (focused)
                AddWinXpSet(strokes, WinXpFocusPens, g.winXpFocus);
            // winXpMark joins only the last stroke, in the last pen, and is left out when no
            // stroke was added.
            if (!strokes.empty())
                Append(strokes.back().figures, g.winXpMark);
            return strokes;
        case EnumButtonStyle::Vista:
            if (in.pressed)
                return { { VistaPressedLine, g.vista } };
            // When focused, the focus line is drawn over the same figure after the plain line and
            // covers it.
            strokes.push_back({ VistaLine, g.vista });
            if (focused)
                strokes.push_back({ VistaFocusLine, g.vista });
            return strokes;
        // Custom, XPOffice, Glass and values outside the enumeration add no style strokes.
        default:
            return {};
        }
    }

    bool DrawsFocusFigure(const OutlineInputs& in)
    {
        return in.focusRect && in.focused && in.style != EnumButtonStyle::Java && in.style != EnumButtonStyle::WinXp
            && in.style != EnumButtonStyle::Vista;
    }

    void PenPixelPass(SurfacePoint first, SurfacePoint last, ButtonPaintContext& context)
    {
        // Only the part on the surface can hold the pen's colour.
        const std::int64_t fromX = std::max<std::int64_t>(first.x, 0);
        const std::int64_t toX = std::min<std::int64_t>(last.x, context.surface.width() - 1);
        const std::int64_t toY = std::min<std::int64_t>(last.y, context.surface.height() - 1);
        std::int64_t fromY = first.y;
        // A negative start row is advanced by an even count so that stepping every second row
        // keeps its parity: -3 becomes 1, and -4 becomes 0.
        if (fromY < 0)
            fromY += (-fromY + 1) / 2 * 2;
        for (std::int64_t x = fromX; x <= toX; ++x) {
            for (std::int64_t y = fromY; y <= toY; y += 2) {
                if (context.hasForeColor(x, y))
                    context.surface.setPixel(x, y, 0);
            }
        }
    }

    void Draw(const OutlineFigure& figure, ButtonPaintContext& context)
    {
        PaintSurface& surface = context.surface;
        const auto& p = figure.points;
        switch (figure.kind) {
        case OutlineFigure::Kind::Path:
            // A path of one point draws nothing.
            for (std::size_t i = 1; i < p.size(); ++i)
                surface.line(p[i - 1], p[i]);
            break;
        case OutlineFigure::Kind::Arc:
            // Figures with the wrong number of points are skipped without drawing.
            if (p.size() == 4)
                surface.arc(p[0], p[1], p[2], p[3]);
            break;
        case OutlineFigure::Kind::RoundRect:
            if (p.size() == 3)
                surface.roundRect(p[0].x, p[0].y, p[1].x, p[1].y, p[2].x, p[2].y);
            break;
        case OutlineFigure::Kind::Polygon:
            surface.polygon(p);
            break;
        case OutlineFigure::Kind::BlackPixels:
            for (const auto& point : p)
                surface.setPixel(point.x, point.y, 0);
            break;
        case OutlineFigure::Kind::PenPixelPass:
            if (p.size() == 2)
                PenPixelPass(p[0], p[1], context);
            break;
        }
    }

    QRegion RegionOf(const OutlineRegion& region)
    {
        const auto& p = region.points;
        switch (region.kind) {
        case OutlineRegion::Kind::RoundRect:
            // A wrong point count gives an empty region, as does None.
            return p.size() == 3 ? PaintSurface::roundRectRegion(p[0], p[1], p[2]) : QRegion();
        case OutlineRegion::Kind::Ellipse:
            return p.size() == 2 ? PaintSurface::ellipticRegion(p[0], p[1]) : QRegion();
        case OutlineRegion::Kind::Polygon:
            return PaintSurface::polygonRegion(p);
        case OutlineRegion::Kind::None:
            break;
        }
        return QRegion();
    }

} // namespace

OutlinePlan Plan(const OutlineInputs& inputs)
{
    OutlinePlan plan;
    // With no geometry for the shape, the plan keeps its defaults: region None and no strokes.
    const auto geometry = ButtonShapes::GeometryOf(inputs.shape, inputs.width, inputs.height);
    if (!geometry)
        return plan;
    plan.region = geometry->region;
    // The edge always comes first, in the state's border colour, and faceMark rides in the same
    // stroke.
    plan.strokes.push_back({ inputs.entryPen, geometry->edge });
    if (!inputs.transparentFace)
        Append(plan.strokes.back().figures, geometry->faceMark);
    // Style strokes follow the edge, so they overwrite it where they share pixels.
    for (auto& stroke : StyleStrokes(*geometry, inputs))
        plan.strokes.push_back(std::move(stroke));
    if (DrawsFocusFigure(inputs)) {
        // The focus figure comes last, so it lies over every style stroke; focusFigureDrawn
        // records that it is there.
        plan.strokes.push_back({ FocusGrey, geometry->focus });
        Append(plan.strokes.back().figures, geometry->focusPass);
        plan.focusFigureDrawn = true;
    }
    return plan;
}

QRegion Execute(const OutlinePlan& plan, ButtonPaintContext& context)
{
    for (const auto& stroke : plan.strokes) {
        // Each stroke sets its pen even when it has no figures.
        context.setForeColor(stroke.pen);
        for (const auto& figure : stroke.figures)
            Draw(figure, context);
    }
    // The region is made only after drawing and has no effect on what was drawn.
    return RegionOf(plan.region);
}

} // namespace ButtonOutline
