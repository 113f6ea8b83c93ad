// Two- and four-colour gradients. The four-colour one paints row by row from colour
// ramps down the left and right edges and across each row.
#include "controls/progressbar/Gradients.h"

#include "controls/common/Rounding.h"

#include <algorithm>
#include <limits>

namespace Gradients {

namespace {

    RgbTriple TripleOf(OvColor colour)
    {
        return RgbTriple { OleColor::BlueOf(colour), OleColor::GreenOf(colour), OleColor::RedOf(colour) };
    }

    std::uint8_t ToByte(double value)
    {
        return static_cast<std::uint8_t>(std::clamp(Rounding::RoundHalfEven(value), 0, 255));
    }

} // namespace

float SafeDivide(float a, float b)
{
    if (a == 0.0f || b == 0.0f)
        return 0.0f;
    return a / b;
}

ColorRamp::ColorRamp(std::int32_t count, RgbTriple start, RgbTriple end)
    : m_start(start)
    , m_step { SafeDivide(static_cast<float>(end.blue - start.blue), static_cast<float>(count)),
        SafeDivide(static_cast<float>(end.green - start.green), static_cast<float>(count)),
        SafeDivide(static_cast<float>(end.red - start.red), static_cast<float>(count)) }
{
}

RgbTriple ColorRamp::operator[](std::int64_t index) const
{
    auto at = static_cast<double>(index);
    return RgbTriple { ToByte(m_start.blue + at * m_step[0]), ToByte(m_start.green + at * m_step[1]),
        ToByte(m_start.red + at * m_step[2]) };
}

ColorRamp BuildColorRamp(std::int32_t count, RgbTriple start, RgbTriple end) { return ColorRamp(count, start, end); }

void GradientTwoColour(PaintSurface& surface, GRADIENT_DIRECT direction, OvColor startColor, OvColor endColor,
    std::int32_t left, std::int32_t top, std::int32_t width, std::int32_t height)
{
    // Another direction is no rectangle fill mode; the fill fails and nothing is drawn.
    if (direction != GRADIENT_DIRECT::LeftToRight && direction != GRADIENT_DIRECT::TopToBottom)
        return;
    // Each vertex takes bytes 0 to 2 of its colour; a system colour's high byte is dropped.
    surface.gradientFill(GradientVertex { left, top, startColor & 0xffffff },
        GradientVertex { width, height, endColor & 0xffffff }, direction == GRADIENT_DIRECT::TopToBottom);
}

bool DrawGradientFourColour(PaintSurface& surface, std::int32_t left, std::int32_t top, std::int32_t width,
    std::int32_t height, OvColor topLeftColour, OvColor topRightColour, OvColor bottomLeftColour,
    OvColor bottomRightColour)
{
    if (width < 1 || height < 0)
        return false;
    if (std::int64_t { width } * 3 > std::numeric_limits<std::int32_t>::max())
        return false;
    const auto leftEdge = BuildColorRamp(height, TripleOf(topLeftColour), TripleOf(bottomLeftColour));
    const auto rightEdge = BuildColorRamp(height, TripleOf(topRightColour), TripleOf(bottomRightColour));
    // Rows and columns off the surface are not visible; skipping them keeps a huge
    // rectangle as cheap as one the size of the surface.
    const std::int64_t firstRow = std::max<std::int64_t>(0, -std::int64_t { top });
    const std::int64_t endRow = std::min<std::int64_t>(height, std::int64_t { surface.height() } - top);
    const std::int64_t firstColumn = std::max<std::int64_t>(0, -std::int64_t { left });
    const std::int64_t endColumn = std::min<std::int64_t>(width, std::int64_t { surface.width() } - left);
    for (std::int64_t y = firstRow; y < endRow; ++y) {
        const auto row = BuildColorRamp(width, leftEdge[y], rightEdge[y]);
        for (std::int64_t x = firstColumn; x < endColumn; ++x) {
            auto pixel = row[x];
            surface.setPixel(static_cast<std::int32_t>(left + x), static_cast<std::int32_t>(top + y),
                OleColor::Rgb(pixel.red, pixel.green, pixel.blue));
        }
    }
    // The row position Top + y is a 32-bit number.
    return height == 0 || std::int64_t { top } + height - 1 <= std::numeric_limits<std::int32_t>::max();
}

} // namespace Gradients
