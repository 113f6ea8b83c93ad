// Colour handling shared by the painter's layers.
#include "controls/button/ButtonPaintContext.h"

#include "controls/common/SystemColors.h"

// SystemColors::Translate maps system colour values; any value it does not map keeps only its low
// 24 bits, so a stray high byte never reaches a vertex or pixel.
OvColor ToRgb(OvColor colour) { return SystemColors::Translate(colour).value_or(colour & 0xFFFFFFu); }

void ButtonPaintContext::setForeColor(OvColor colour)
{
    foreColor = colour;
    // The surface is given the RGB value, while foreColor keeps the colour as set; hasForeColor
    // compares pixels against that stored value.
    surface.setDrawColor(ToRgb(colour));
}

OvColor ButtonPaintContext::stateColor(OvColor pressed, OvColor hovering, OvColor atRest) const
{
    if (state.pressed)
        return pressed;
    return state.hovering ? hovering : atRest;
}

bool ButtonPaintContext::hasForeColor(std::int64_t x, std::int64_t y) const
{
    const auto pixel = surface.pixel(x, y);
    // A point off the surface gives no pixel and counts as no match.
    return pixel && *pixel == foreColor;
}
