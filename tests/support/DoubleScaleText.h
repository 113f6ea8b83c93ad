#pragma once
// A control's text on a screen that doubles every window: twice as high as a screen of
// single pixels shows it, and drawn at the screen's resolution, not blown up.
#include "controls/common/PaintSurface.h"
#include "tests/support/InkOf.h"

#include <gtest/gtest.h>

namespace ovtest {

// Expects the text in the ink colour of the control's picture (shown at twice its size)
// to be what a screen of single pixels shows in the font, twice as high, and sharp.
inline void ExpectTextAtDoubleScale(const QImage& shown, QRgb ink, QSize size, const QFont& font, const QString& text)
{
    ASSERT_EQ(shown.size(), size * 2);
    QImage single = PaintSurface::Canvas(size, 1);
    {
        PaintSurface surface(single, font);
        surface.clear(0xFFFFFF);
        surface.setDrawColor(0x0000FF);
        surface.textOut(0, 0, text);
    }
    const int height = InkOf(single, qRgb(255, 0, 0)).height();
    ASSERT_GT(height, 4);
    const Ink doubled = InkOf(shown, ink);
    // Hinting fits the glyphs to the pixel grid at each size, so twice the size is not
    // always exactly twice the pixels.
    EXPECT_NEAR(doubled.height(), 2 * height, height / 4);
    EXPECT_FALSE(doubled.onlyWholeBlocks) << "the text was drawn at the control's size and blown up";
}

} // namespace ovtest
