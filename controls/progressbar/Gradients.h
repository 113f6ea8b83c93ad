#pragma once
// The progress bar's two public gradient methods and the colour ramp they share.
#include "controls/common/PaintSurface.h"
#include "controls/progressbar/ProgressBarEnums.h"

#include <cstdint>

namespace Gradients {

struct RgbTriple {
    std::uint8_t blue = 0, green = 0, red = 0;
    bool operator==(const RgbTriple&) const = default;
};

// Entries 0 to count running from start to end, each channel advancing by a
// single-precision step; entry count is the end colour. Entries are computed when
// asked for, so a ramp over a huge count costs nothing to hold.
class ColorRamp {
public:
    ColorRamp(std::int32_t count, RgbTriple start, RgbTriple end);
    RgbTriple operator[](std::int64_t index) const;

private:
    RgbTriple m_start;
    float m_step[3];
};

ColorRamp BuildColorRamp(std::int32_t count, RgbTriple start, RgbTriple end);
float SafeDivide(float a, float b);

// A two-colour gradient over the rectangle left, top, right, bottom (right and bottom
// exclusive: the names say Width and Height but they are the far edges).
void GradientTwoColour(PaintSurface& surface, GRADIENT_DIRECT direction, OvColor startColor, OvColor endColor,
    std::int32_t left, std::int32_t top, std::int32_t width, std::int32_t height);

// A rectangle width x height pixels at left, top whose colour runs bilinearly between
// its corners. False (an error to the caller) for a width below 1, a height below 0 or
// a size whose arithmetic overflows 32 bits; rows before an overflow stay drawn.
bool DrawGradientFourColour(PaintSurface& surface, std::int32_t left, std::int32_t top, std::int32_t width,
    std::int32_t height, OvColor topLeftColour, OvColor topRightColour, OvColor bottomLeftColour,
    OvColor bottomRightColour);

} // namespace Gradients
