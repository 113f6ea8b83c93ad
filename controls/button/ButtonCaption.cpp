// Caption placement, drawing and colour ramp. The ramp walks only the part of the
// caption box that lies on the surface.
#include "controls/button/ButtonCaption.h"

#include "controls/common/Rounding.h"
#include "controls/common/SystemColors.h"

#include <algorithm>
#include <vector>

namespace ButtonCaption {

namespace {

    using Rounding::RoundHalfEven;

    // These are the pens of the disabled caption: a highlight copy under a shadow copy.
    constexpr OvColor Shadow = OleColor::SystemColor(SystemColors::ButtonShadow);
    constexpr OvColor Highlight = OleColor::SystemColor(SystemColors::ButtonHighlight);

    // Stores the caption's size and top-left in c.memory.captionRect, the box that Draw, Ramp and
    // the Java focus rectangle read.
    void Place(ButtonPaintContext& c)
    {
        const auto alignment = c.properties.captionAlignment;
        // An alignment outside the five members returns before anything is written, so the box
        // keeps whatever it last held.
        if (static_cast<std::int64_t>(alignment) < 0 || static_cast<std::int64_t>(alignment) > 4)
            return;
        const QSize extent = c.surface.textExtent(c.properties.caption);
        PlacementRect& rect = c.memory.captionRect;
        rect.width = extent.width();
        rect.height = extent.height();
        const auto sw = static_cast<double>(c.sw), sh = static_cast<double>(c.sh);
        const double cx = rect.width, cy = rect.height;
        // The caption is centred by default; for instance, a 40 by 16 caption on a 100 by 40 face
        // starts at (30, 12).
        double x = (sw - cx) / 2, y = (sh - cy) / 2;
        switch (alignment) {
        case EnumCaptionAlignment::TopCaption:
            y = (sh - cy) / sh + 5;
            break;
        case EnumCaptionAlignment::LeftCaption:
            x = (sw - cx) / sw + 5;
            break;
        case EnumCaptionAlignment::RightCaption:
            // Right and bottom alignment leave five pixels: a 40-wide caption on a 100-wide face
            // starts at column 55, and a 16-high one on a 40-high face at row 19.
            x = sw - cx - 5;
            break;
        case EnumCaptionAlignment::BottomCaption:
            y = sh - cy - 5;
            break;
        default:
            break;
        }
        // Positions are rounded to whole pixels, so an odd slack such as (101 - 40) / 2 = 30.5
        // lands on a neighbouring column.
        rect.left = RoundHalfEven(x);
        rect.top = RoundHalfEven(y);
    }

    // One copy of the caption: in the effect colour or the state's colour, offset from the caption's place.
    struct Copy {
        bool effect;
        // These offsets are added to the caption box's left and top.
        int dx, dy;
    };

    // Copies come in drawing order, and for each member the last one is the plain caption, so it
    // ends on top of its effect copies. Pressing moves every copy one pixel right and down, except
    // the raised effect copy, which moves from (-1, -1) to (0, 0).
    std::vector<Copy> Copies(EnumCaptionEffect effect, bool pressed)
    {
        const int at = pressed ? 1 : 0;
        switch (effect) {
        case EnumCaptionEffect::Default:
            return { { false, at, at } };
        case EnumCaptionEffect::Raised:
            return { { true, pressed ? 0 : -1, pressed ? 0 : -1 }, { false, at, at } };
        case EnumCaptionEffect::Sunken:
            return { { true, at + 1, at + 1 }, { false, at, at } };
        case EnumCaptionEffect::Outline: {
            std::vector<Copy> copies;
            // Nine effect copies go round the caption, its own place included, each followed by a
            // plain copy: eighteen draws in all, ending plain.
            for (int dx = -1; dx <= 1; ++dx) {
                for (int dy = -1; dy <= 1; ++dy) {
                    copies.push_back({ true, dx + at, dy + at });
                    copies.push_back({ false, at, at });
                }
            }
            return copies;
        }
        default:
            // A value outside the members draws no caption at all.
            return {};
        }
    }

    void Draw(ButtonPaintContext& c)
    {
        const ButtonProperties& p = c.properties;
        const std::int64_t x = c.memory.captionRect.left, y = c.memory.captionRect.top;
        auto textAt = [&](OvColor colour, std::int64_t left, std::int64_t top) {
            c.setForeColor(colour);
            c.surface.textOut(left, top, p.caption);
        };
        // A disabled caption ignores the effect and the state colours: the shadow copy sits over a
        // highlight offset by one, and the highlight is left out for Java, WinXp, Vista and Glass.
        if (!c.enabled) {
            const auto style = p.buttonStyle;
            if (style != EnumButtonStyle::Java && style != EnumButtonStyle::WinXp && style != EnumButtonStyle::Vista
                && style != EnumButtonStyle::Glass)
                textAt(Highlight, x + 1, y + 1);
            textAt(Shadow, x, y);
            return;
        }
        const OvColor fore = c.stateColor(p.foreColorPressed, p.foreColorHover, p.foreColor);
        // Each copy sets its pen before writing, so after the loop the fore colour is that of the
        // last copy.
        for (const auto& copy : Copies(p.captionEffect, c.state.pressed))
            textAt(copy.effect ? p.effectColor : fore, x + copy.dx, y + copy.dy);
    }

    // The ramp runs across the whole control: caption pixels in the fore colour take
    // the colour that lies between c1 (at 0) and c0 (at the far edge) at their column or row.
    void Ramp(ButtonPaintContext& c)
    {
        const ButtonProperties& p = c.properties;
        const bool across = p.captionStyle == EnumCaptionStyle::HorizontalFill;
        if (!across && p.captionStyle != EnumCaptionStyle::VerticalFill)
            return;
        const OvColor state = c.state.pressed ? p.foreColorPressed
            : c.state.hovering                ? p.foreColorHover
                                              : p.foreColorPressed;
        // Swapping c0 and c1 turns the two ramps round: the horizontal ramp goes from foreColor at
        // column 0 to the state colour at the right edge, and the vertical one from the state
        // colour at row 0 to foreColor at the bottom.
        const OvColor c0 = ToRgb(across ? state : p.foreColor), c1 = ToRgb(across ? p.foreColor : state);
        const double extent = static_cast<double>(across ? c.sw : c.sh);
        const PlacementRect& box = c.memory.captionRect;
        const std::int64_t firstX = std::max<std::int64_t>(box.left, 0);
        // The last column and row are left + width and top + height, one past the box, clamped to
        // the surface; with a zero extent the loop range is empty, so share never divides by zero.
        const std::int64_t lastX = std::min<std::int64_t>(std::int64_t { box.left } + box.width, c.sw - 1);
        const std::int64_t firstY = std::max<std::int64_t>(box.top, 0);
        const std::int64_t lastY = std::min<std::int64_t>(std::int64_t { box.top } + box.height, c.sh - 1);
        auto share = [extent](std::uint8_t from, std::uint8_t to, std::int64_t pos) {
            return (static_cast<double>(from) - to) * static_cast<double>(pos) / extent;
        };
        for (std::int64_t u = firstX; u <= lastX; ++u) {
            for (std::int64_t v = firstY; v <= lastY; ++v) {
                // Only pixels in the fore colour, which Draw leaves at its last copy's colour, are
                // recoloured; pixels in other colours keep them.
                if (!c.hasForeColor(u, v))
                    continue;
                const std::int64_t pos = across ? u : v;
                using namespace OleColor;
                // Blue's share is rounded before it is added, red's and green's after.
                const std::int64_t red = RoundHalfEven(RedOf(c1) + share(RedOf(c0), RedOf(c1), pos));
                const std::int64_t green = RoundHalfEven(GreenOf(c1) + share(GreenOf(c0), GreenOf(c1), pos));
                const std::int64_t blue = BlueOf(c1) + RoundHalfEven(share(BlueOf(c0), BlueOf(c1), pos));
                c.surface.setPixel(u, v, Rgb(red, green, blue));
            }
        }
    }

} // namespace

void Paint(ButtonPaintContext& c)
{
    // Place must run first, because Draw and Ramp read the box it stores.
    Place(c);
    Draw(c);
    Ramp(c);
}

} // namespace ButtonCaption
