// The public gradient methods on a bare surface: edges of the two-colour fill, the
// four-colour ramp's corners and its failures on sizes that cannot be drawn.
#include "controls/progressbar/Gradients.h"
#include "controls/progressbar/ProgressBar.h"

#include <gtest/gtest.h>

using namespace Gradients;

namespace {

struct Canvas {
    QImage image { 100, 30, QImage::Format_RGB32 };
    Canvas() { image.fill(Qt::white); }
    OvColor at(int x, int y) const
    {
        QRgb p = image.pixel(x, y);
        return static_cast<OvColor>(qRed(p) | (qGreen(p) << 8) | (qBlue(p) << 16));
    }
};

constexpr OvColor White = 0xFFFFFF;

} // namespace

TEST(Gradients, TwoColourRightAndBottomAreFarEdges)
{
    Canvas canvas;
    {
        PaintSurface surface(canvas.image, QFont());
        GradientTwoColour(surface, GRADIENT_DIRECT::TopToBottom, 0x0000FF, 0xFF0000, 10, 0, 60, 20);
    }
    EXPECT_EQ(canvas.at(10, 0), 0x0000FFu);
    EXPECT_EQ(canvas.at(59, 0), 0x0000FFu);
    const OvColor last = canvas.at(10, 19);
    EXPECT_LE(last & 0xff, 255u / 20 + 1); // red has nearly gone
    EXPECT_GE(last >> 16, 255u - 255u / 20 - 1); // blue nearly full
    EXPECT_EQ(canvas.at(9, 0), White);
    EXPECT_EQ(canvas.at(60, 0), White);
    EXPECT_EQ(canvas.at(10, 20), White);
}

TEST(Gradients, TwoColourLeftToRightAndUnknownDirection)
{
    Canvas canvas;
    {
        PaintSurface surface(canvas.image, QFont());
        GradientTwoColour(surface, GRADIENT_DIRECT::LeftToRight, 0x000000, 0x00FF00, 0, 0, 51, 10);
        GradientTwoColour(surface, GRADIENT_DIRECT { 2 }, 0x000000, 0x000000, 0, 10, 100, 30);
    }
    EXPECT_EQ(canvas.at(0, 5), 0u);
    EXPECT_EQ(canvas.at(0, 9), 0u);
    EXPECT_EQ(canvas.at(50, 5), 0x00FA00u); // 255 x 50 / 51
    EXPECT_EQ(canvas.at(50, 15), White);
}

TEST(Gradients, FourColourCornersStopOneStepShort)
{
    // 5 x 5 from black (top left) to red (top right) and blue (bottom left): the right
    // column is 4 of 5 steps of 50, the bottom row likewise.
    Canvas canvas;
    bool ok = false;
    {
        PaintSurface surface(canvas.image, QFont());
        ok = DrawGradientFourColour(surface, 2, 3, 5, 5, 0x000000, 0x0000FA, 0xFA0000, 0xFA00FA);
    }
    EXPECT_TRUE(ok);
    EXPECT_EQ(canvas.at(2, 3), 0u);
    EXPECT_EQ(canvas.at(6, 3), 0x0000C8u);
    EXPECT_EQ(canvas.at(2, 7), 0xC80000u);
    EXPECT_EQ(canvas.at(6, 7), 0xC800C8u);
    EXPECT_EQ(canvas.at(7, 3), White);
    EXPECT_EQ(canvas.at(2, 8), White);
    EXPECT_EQ(canvas.at(1, 3), White);
}

TEST(Gradients, FourColourSizesThatCannotBeDrawn)
{
    struct Case {
        const char* what;
        std::int32_t left, top, width, height;
        bool ok;
        bool drawsAnything;
    };
    const Case cases[] = {
        { "width 0", 0, 0, 0, 5, false, false },
        { "height below 0", 0, 0, 5, -1, false, false },
        { "height 0", 0, 0, 5, 0, true, false },
        { "row buffer overflows 32 bits", 0, 0, 800000000, 5, false, false },
        { "rows run past the last 32-bit position", 0, 2147483600, 5, 1000, false, false },
        { "huge but valid: only the visible part is walked", -5, -5, 700000000, 2000000000, true, true },
    };
    for (const auto& c : cases) {
        Canvas canvas;
        bool ok = false;
        {
            PaintSurface surface(canvas.image, QFont());
            ok = DrawGradientFourColour(surface, c.left, c.top, c.width, c.height, 0x000000, 0x000000, 0, 0);
        }
        EXPECT_EQ(ok, c.ok) << c.what;
        EXPECT_EQ(canvas.at(0, 0) != White, c.drawsAnything) << c.what;
    }
}

TEST(Gradients, ColorRampEnds)
{
    const RgbTriple start { 10, 20, 30 }, end { 250, 20, 0 };
    const auto ramp = BuildColorRamp(3, start, end);
    EXPECT_EQ(ramp[0], start);
    EXPECT_EQ(ramp[3], end);
    EXPECT_EQ(ramp[1], (RgbTriple { 90, 20, 20 }));
    // A ramp over no steps stays at its start.
    EXPECT_EQ(BuildColorRamp(0, start, end)[5], start);
}

// The control's own methods: the form a host calls them in.
TEST(Gradients, TheControlDrawsBothGradientsOnTheCallersSurface)
{
    ProgressBar bar;
    Canvas canvas;
    bool ok = false;
    bool refused = true;
    {
        PaintSurface surface(canvas.image, QFont());
        bar.GradientTwoColour(surface, GRADIENT_DIRECT::LeftToRight, 0x0000FF, 0xFF0000, 0, 0, 51, 10);
        ok = bar.DrawGradientFourColour(surface, 60, 0, 5, 5, 0x000000, 0x0000FA, 0xFA0000, 0xFA00FA);
        refused = bar.DrawGradientFourColour(surface, 70, 0, 0, 5, 0, 0, 0, 0);
    }
    EXPECT_EQ(canvas.at(0, 5), 0x0000FFu);
    EXPECT_EQ(canvas.at(50, 5) & 0xFF, 5u); // one step of 51 short of blue
    EXPECT_EQ(canvas.at(51, 5), White);
    EXPECT_TRUE(ok);
    EXPECT_EQ(canvas.at(64, 4), 0xC800C8u);
    EXPECT_FALSE(refused);
}
