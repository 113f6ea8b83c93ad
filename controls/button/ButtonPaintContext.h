#pragma once
// What one run of the button's face painter works on: the surface, the properties it
// reads and writes back, the state flags, what it keeps between runs, and the
// surface's current fore colour (the pen of lines, outlines and text).
#include "controls/button/ButtonProperties.h"
#include "controls/common/PaintSurface.h"

#include <cstdint>

// The RGB value the vertices and pixels take for a colour property: a system colour
// translated, any other value by its low three bytes.
OvColor ToRgb(OvColor colour);

struct ButtonPaintContext {
    PaintSurface& surface;
    ButtonProperties& properties;
    ButtonState& state;
    PainterMemory& memory;
    bool enabled = true;
    // The surface's size in pixels, both at least 1.
    std::int64_t sw = 1;
    std::int64_t sh = 1;
    // The fore colour as it was set, so that a system colour never equals a pixel.
    OvColor foreColor = 0;

    void setForeColor(OvColor colour);
    // Pressed first, then hovering, else at rest.
    OvColor stateColor(OvColor pressed, OvColor hovering, OvColor atRest) const;
    // Whether a pixel has exactly the fore colour as it was set.
    bool hasForeColor(std::int64_t x, std::int64_t y) const;
};
