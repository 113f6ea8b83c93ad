// The painter's run: set-up, face fill and style block here; picture, caption, marks
// and outline in their own files.
#include "controls/button/ButtonPainter.h"

#include "controls/button/ButtonCaption.h"
#include "controls/button/ButtonMarks.h"
#include "controls/button/ButtonOutline.h"
#include "controls/button/ButtonPicture.h"
#include "controls/common/Rounding.h"
#include "controls/common/SystemColors.h"

#include <array>
#include <optional>

namespace ButtonPainter {

namespace {

    using Rounding::RoundHalfEven;

    // SizeFor raises both sides to this before any run, so the fixed offsets in the shape geometry
    // stay inside the surface.
    constexpr int MinimumSide = 25;
    constexpr OvColor White = 16777215;

    // A vertex coordinate as an expression of the surface's width and height.
    using Expression = double (*)(double w, double h);

    // One gradient between two vertices: vertical picks the gradient's direction in gradientFill,
    // and the four expressions give the two corners, evaluated at the current surface size.
    struct GradientSpan {
        bool vertical;
        Expression x0, y0, x1, y1;
    };

    struct Fill {
        GradientSpan span;
        OvColor first, second;
    };

    // Evaluates both expressions at the surface size and rounds half to even, so HalfWidth on a
    // 25-pixel width gives 12.5, which rounds to 12. The colour goes through ToRgb, so system
    // colours become RGB here.
    GradientVertex Vertex(const ButtonPaintContext& c, Expression x, Expression y, OvColor colour)
    {
        const auto w = static_cast<double>(c.sw), h = static_cast<double>(c.sh);
        return { RoundHalfEven(x(w, h)), RoundHalfEven(y(w, h)), ToRgb(colour) };
    }

    void GradientFill(ButtonPaintContext& c, const GradientSpan& span, OvColor first, OvColor second)
    {
        c.surface.gradientFill(Vertex(c, span.x0, span.y0, first), Vertex(c, span.x1, span.y1, second), span.vertical);
    }

    constexpr Expression Zero = [](double, double) { return 0.0; };
    constexpr Expression Width = [](double w, double) { return w; };
    constexpr Expression Height = [](double, double h) { return h; };
    constexpr Expression HalfWidth = [](double w, double) { return w / 2; };
    constexpr Expression HalfHeight = [](double, double h) { return h / 2; };

    // Face fills 2 to 7, each one or two gradients between the pair's colours.
    struct FaceFill {
        GradientSpan first;
        std::optional<GradientSpan> second;
    };
    // Indexed by ButtonStyleColors minus 2. Entries 0 and 1 are a single gradient between opposite
    // corners. Entries 2 and 3 meet at half height, and entries 4 and 5 meet at half width, each
    // as two gradients.
    const std::array<FaceFill, 6> FaceFills = { {
        { { false, Zero, Height, Width, Zero }, std::nullopt },
        { { true, Zero, Height, Width, Zero }, std::nullopt },
        { { true, Width, Zero, Zero, HalfHeight }, GradientSpan { true, Zero, Height, Width, HalfHeight } },
        { { true, Zero, HalfHeight, Width, Zero }, GradientSpan { true, Zero, HalfHeight, Width, Height } },
        { { false, Zero, Zero, HalfWidth, Height }, GradientSpan { false, Width, Height, HalfWidth, Zero } },
        { { false, HalfWidth, Zero, Zero, Height }, GradientSpan { false, HalfWidth, Height, Width, Zero } },
    } };

    // Clears to the back colour the last run left in memory, which FaceFill's solid case updates.
    // That colour comes from the previous run, so it shows only until this run's fills cover it.
    void SetUp(ButtonPaintContext& c, Outcome& outcome)
    {
        const ButtonProperties& p = c.properties;
        c.surface.clear(ToRgb(c.memory.surfaceBackColor));
        // This is worked out before a checked check box forces pressed, so a checked box still
        // shows the hand cursor while hovered.
        outcome.handCursor = p.handPointer && ((!c.state.pressed && c.state.hovering) || c.state.focused);
        // Writes pressed into the shared state, so every later layer in this run (picture offset,
        // fills, outline pen, caption) draws the checked box as pressed.
        if (p.buttonType == EnumButtonType::CheckBox && p.value)
            c.state.pressed = true;
    }

    // Values outside 0 to 7 leave the surface and surfaceTransparent as they were. Kind 0 only
    // records transparency. Kind 1 is a solid state colour. Kinds 2 to 7 are gradient pairs from
    // FaceFills.
    void FaceFill(ButtonPaintContext& c)
    {
        const ButtonProperties& p = c.properties;
        const auto kind = static_cast<std::int64_t>(p.buttonStyleColors);
        if (kind < 0 || kind > 7)
            return;
        c.memory.surfaceTransparent = kind == 0;
        if (kind == 1) {
            // Stored in memory as well as cleared, so the next run's SetUp starts from this
            // colour.
            c.memory.surfaceBackColor = c.stateColor(p.backColorPressed, p.backColorHover, p.backColor);
            c.surface.clear(ToRgb(c.memory.surfaceBackColor));
            return;
        }
        if (kind == 0)
            return;
        // The pair's first colour is always BackColor; the second follows the state.
        const OvColor second = c.state.hovering && !c.state.pressed ? p.backColorHover : p.backColorPressed;
        // kind is 2 to 7 here, giving an index of 0 to 5.
        const auto& fill = FaceFills[static_cast<std::size_t>(kind - 2)];
        GradientFill(c, fill.first, p.backColor, second);
        if (fill.second)
            GradientFill(c, *fill.second, p.backColor, second);
    }

    struct BorderSet {
        OvColor rest, hover, pressed;
    };

    // The border colours a style imposes at rest, hover and pressed. Styles with no case return
    // nothing, and StyleBlock then leaves borders and fills alone. OverFlat's rest border is
    // BackColor itself, so the edge blends into the face until hovered.
    std::optional<BorderSet> StyleBorders(const ButtonProperties& p)
    {
        // Kept as system colour values; ToRgb translates them when they are drawn.
        constexpr OvColor Face = OleColor::SystemColor(SystemColors::ButtonFace);
        constexpr OvColor Shadow = OleColor::SystemColor(SystemColors::ButtonShadow);
        constexpr OvColor Highlight = OleColor::SystemColor(SystemColors::ButtonHighlight);
        constexpr OvColor DarkShadow = OleColor::SystemColor(SystemColors::DarkShadow3D);
        switch (p.buttonStyle) {
        case EnumButtonStyle::Visual:
        case EnumButtonStyle::Flat:
            return BorderSet { DarkShadow, DarkShadow, Highlight };
        case EnumButtonStyle::OverFlat:
            return BorderSet { p.backColor, DarkShadow, Highlight };
        case EnumButtonStyle::Java:
            return BorderSet { Shadow, Shadow, Shadow };
        case EnumButtonStyle::XPOffice:
            return BorderSet { Face, 0, 0 };
        case EnumButtonStyle::WinXp:
            return BorderSet { 0, 0, 0 };
        case EnumButtonStyle::Vista:
            return BorderSet { 9408398, 11632444, 6045981 };
        case EnumButtonStyle::Glass:
            return BorderSet { p.backColor, p.backColorHover, p.backColorPressed };
        default:
            return std::nullopt;
        }
    }

    // The two vertex colours of the XP fill or the gloss, by state; at rest on a
    // disabled surface the style also sets BorderColor.
    struct StyleFillColours {
        OvColor pressed0, pressed1, hover0, hover1, rest0, rest1;
        OvColor disabled0, disabled1;
        std::optional<OvColor> disabledBorder;
        // WinXp does not look at the hover state.
        bool hoverCounts = true;
    };

    // Picks one colour pair by priority: pressed, then hovering (only if hoverCounts), then
    // disabled, else rest. Every span is filled with the same pair. BorderColor is overwritten
    // only on the disabled branch, after StyleBlock has already set it.
    void StyleFill(ButtonPaintContext& c, const StyleFillColours& colours, const std::vector<GradientSpan>& spans)
    {
        ButtonProperties& p = c.properties;
        OvColor first = colours.rest0, second = colours.rest1;
        if (c.state.pressed) {
            first = colours.pressed0;
            second = colours.pressed1;
        } else if (c.state.hovering && colours.hoverCounts) {
            first = colours.hover0;
            second = colours.hover1;
        } else if (!c.enabled) {
            first = colours.disabled0;
            second = colours.disabled1;
            if (colours.disabledBorder)
                p.borderColor = *colours.disabledBorder;
        }
        for (const auto& span : spans)
            GradientFill(c, span, first, second);
    }

    std::vector<GradientSpan> GlossSpans(EnumButtonStyle style, EnumButtonShape shape)
    {
        // Shapes pointing up or down get horizontal gloss spans; every other shape gets vertical
        // ones.
        const bool across = shape == EnumButtonShape::Top_Triangle || shape == EnumButtonShape::Down_Triangle
            || shape == EnumButtonShape::top_Arrow || shape == EnumButtonShape::Down_Arrow;
        if (style == EnumButtonStyle::Vista) {
            if (across)
                return { { false, [](double w, double) { return w / 1.5; }, Zero, Zero, Height },
                    { false, HalfWidth, Height, [](double w, double) { return w + 25; }, Zero } };
            return { { true, Zero, [](double, double h) { return h / 1.5; }, Width, Zero },
                { true, Zero, HalfHeight, Width, [](double, double h) { return h + 25; } } };
        }
        if (across)
            return { { false, Width, Zero, [](double w, double) { return -w / 6; }, Height },
                { false, HalfWidth, Height, [](double w, double) { return w / 3 + w; }, Zero } };
        // With h = 30, the first span ends at -5, above the surface, and the second runs from 15
        // to 40, below it; the visible part is a partial ramp.
        return { { true, Zero, Height, Width, [](double, double h) { return -h / 6; } },
            { true, Zero, HalfHeight, Width, [](double, double h) { return h / 3 + h; } } };
    }

    // Writes the style's border colours into the properties object itself, replacing what
    // BorderColor, BorderColorHover and BorderColorPressed held. A transparent face keeps those
    // borders but skips the fills.
    void StyleBlock(ButtonPaintContext& c)
    {
        ButtonProperties& p = c.properties;
        const auto borders = StyleBorders(p);
        if (!borders)
            return;
        p.borderColor = borders->rest;
        p.borderColorHover = borders->hover;
        p.borderColorPressed = borders->pressed;
        if (p.buttonStyleColors == EnumButtonStyleColors::Transparent)
            return;
        // One vertical gradient from the bottom-left corner to the top-right, covering the whole
        // surface.
        const std::vector<GradientSpan> xpFill = { { true, Zero, Height, Width, Zero } };
        switch (p.buttonStyle) {
        case EnumButtonStyle::XPOffice:
            // Fields in order: pressed pair, hover pair, rest pair, disabled pair, disabled
            // border. At rest and when disabled, both ends are BackColor, so the fill is flat.
            StyleFill(c,
                { 10846065, p.backColorPressed, 11311249, p.backColorHover, p.backColor, p.backColor, p.backColor,
                    p.backColor, std::nullopt },
                xpFill);
            break;
        case EnumButtonStyle::WinXp:
            // The hover pair is zero but never read, because hoverCounts is false. Disabled sets
            // BorderColor as well as the fill.
            StyleFill(c,
                { p.backColor, 14739174, 0, 0, p.backColor, p.backColorPressed, 14411751, 14411751, 9284523, false },
                xpFill);
            break;
        case EnumButtonStyle::Vista:
            StyleFill(c,
                { p.backColorPressed, 16313557, p.backColorHover, 16710903, p.backColor, 15724527, 15790320, 16053492,
                    11907757 },
                GlossSpans(p.buttonStyle, p.buttonShape));
            break;
        case EnumButtonStyle::Glass:
            // Every state's second colour is white, so only the first vertex changes with state.
            StyleFill(c,
                { p.backColorPressed, White, p.backColorHover, White, p.backColor, White, 10794679, White, 10794679 },
                GlossSpans(p.buttonStyle, p.buttonShape));
            break;
        default:
            break;
        }
    }

    // The entry pen is chosen from the border colours that StyleBlock may have just written. It is
    // set as the surface's fore colour before the outline plan runs, replacing whatever the
    // caption left.
    QRegion Outline(ButtonPaintContext& c)
    {
        const ButtonProperties& p = c.properties;
        OutlineInputs inputs;
        inputs.shape = p.buttonShape;
        inputs.style = p.buttonStyle;
        inputs.pressed = c.state.pressed;
        inputs.hovering = c.state.hovering;
        inputs.focusRect = p.focusRect;
        inputs.focused = c.state.focused;
        inputs.enabled = c.enabled;
        inputs.transparentFace = p.buttonStyleColors == EnumButtonStyleColors::Transparent;
        inputs.width = c.sw;
        inputs.height = c.sh;
        inputs.entryPen = c.stateColor(p.borderColorPressed, p.borderColorHover, p.borderColor);
        c.setForeColor(inputs.entryPen);
        return ButtonOutline::Execute(ButtonOutline::Plan(inputs), c);
    }

} // namespace

// A 10 x 40 rectangle becomes 25 x 40. A 10 x 40 diamond becomes 25 x 25, and a 60 x 30 diamond
// becomes 60 x 60, since the width wins.
QSize SizeFor(QSize size, EnumButtonShape shape)
{
    QSize result(std::max(size.width(), MinimumSide), std::max(size.height(), MinimumSide));
    if (shape != EnumButtonShape::Rectangle && shape != EnumButtonShape::RoundedRectangle)
        result.setHeight(result.width());
    return result;
}

// Order matters. SetUp must run first because it can force pressed. Style fills paint over the
// face fill. The outline and marks come after the picture and caption so they draw on top. The
// region comes only from the outline.
Outcome Paint(ButtonPaintContext& c)
{
    Outcome outcome;
    SetUp(c, outcome);
    FaceFill(c);
    StyleBlock(c);
    ButtonPicture::Paint(c);
    ButtonCaption::Paint(c);
    outcome.region = Outline(c);
    ButtonMarks::Paint(c);
    return outcome;
}

} // namespace ButtonPainter
