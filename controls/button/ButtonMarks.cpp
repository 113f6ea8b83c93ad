// Focus dots, Java focus rectangle and drop-down glyph.
#include "controls/button/ButtonMarks.h"

#include "controls/common/Rounding.h"

#include <algorithm>

namespace ButtonMarks {

namespace {

    using Rounding::RoundHalfEven;

    constexpr OvColor JavaFocus = 13408665;

    // Both the FocusRect property and the focused state are needed.
    bool FocusMarked(const ButtonPaintContext& c) { return c.properties.focusRect && c.state.focused; }

    // Pixels of the fore colour on two interleaved lattices (odd columns and rows from
    // 3, even ones from 2) turn black, dotting the grey focus figure.
    void FocusDots(ButtonPaintContext& c)
    {
        const auto style = c.properties.buttonStyle;
        // These are the same three styles the outline's focus test leaves out; they draw their own
        // focus and no grey figure.
        if (!FocusMarked(c) || style == EnumButtonStyle::Java || style == EnumButtonStyle::WinXp
            || style == EnumButtonStyle::Vista)
            return;
        // Start 3 marks pixels whose column and row are both odd, and start 2 those where both are
        // even; together they form a checkerboard from (2, 2).
        for (const std::int64_t start : { 3, 2 }) {
            // sw - start is a whole number, so the rounding changes nothing and the last column is
            // sw - start: on a face 20 wide, 17 for the odd lattice and 18 for the even one.
            const std::int64_t lastX
                = std::min<std::int64_t>(RoundHalfEven(static_cast<double>(c.sw) - start), c.sw - 1);
            const std::int64_t lastY
                = std::min<std::int64_t>(RoundHalfEven(static_cast<double>(c.sh) - start), c.sh - 1);
            for (std::int64_t x = start; x <= lastX; x += 2) {
                for (std::int64_t y = start; y <= lastY; y += 2) {
                    if (c.hasForeColor(x, y))
                        c.surface.setPixel(x, y, 0);
                }
            }
        }
    }

    void JavaFocusRectangle(ButtonPaintContext& c)
    {
        const ButtonProperties& p = c.properties;
        if (p.caption.isEmpty() || p.buttonStyle != EnumButtonStyle::Java || !FocusMarked(c))
            return;
        const PlacementRect& box = c.memory.captionRect;
        c.setForeColor(JavaFocus);
        // The rectangle has square corners and sits three pixels left of the caption box, two
        // above it, and two past its right and bottom edges.
        c.surface.roundRect(std::int64_t { box.left } - 3, std::int64_t { box.top } - 2,
            std::int64_t { box.left } + box.width + 2, std::int64_t { box.top } + box.height + 2, 0, 0);
    }

    // Two chevrons, each two lines thick, pointing down.
    void DropDownGlyph(ButtonPaintContext& c)
    {
        const auto dropDown = c.properties.dropDown;
        if (dropDown == EnumDropDown::None)
            return;
        std::int64_t x0 = 0, y0 = 0;
        if (dropDown == EnumDropDown::LeftDropDown || dropDown == EnumDropDown::RightDropDown) {
            // LeftDropDown puts the glyph two pixels from the left edge and RightDropDown 21
            // pixels from the right; any other value keeps the origin at (0, 0).
            x0 = dropDown == EnumDropDown::LeftDropDown ? 2 : RoundHalfEven(static_cast<double>(c.sw) - 21);
            // The glyph is centred vertically: on a face 40 high its origin row is 12.
            y0 = RoundHalfEven(static_cast<double>(c.sh) / 2 - 8);
        }
        c.setForeColor(0);
        // Each row is three points joined by two lines; rows one and two form the upper chevron
        // with their vertices a pixel apart, and rows three and four repeat it four rows lower.
        constexpr int Lines[4][6] = {
            { 6, 5, 9, 8, 13, 4 },
            { 7, 5, 9, 7, 12, 4 },
            { 6, 9, 9, 12, 13, 8 },
            { 7, 9, 9, 11, 12, 8 },
        };
        for (const auto& l : Lines) {
            const SurfacePoint first { x0 + l[0], y0 + l[1] }, second { x0 + l[2], y0 + l[3] },
                third { x0 + l[4], y0 + l[5] };
            c.surface.line(first, second);
            c.surface.line(second, third);
        }
    }

} // namespace

void Paint(ButtonPaintContext& c)
{
    FocusDots(c);
    JavaFocusRectangle(c);
    DropDownGlyph(c);
}

} // namespace ButtonMarks
