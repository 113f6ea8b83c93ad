// Drawing icons on the white picture and saving it as a bitmap file.
#include "platform/icons/IconCanvas.h"

#include <gtest/gtest.h>

namespace {

// Builds a one-pixel-high icon whose width is the number of colours given; the mask must have one
// entry per pixel, 1 marking a transparent pixel.
platform::IconImage oneRow(std::vector<std::uint32_t> color, std::vector<std::uint8_t> mask, bool alpha = false)
{
    platform::IconImage icon;
    icon.width = static_cast<int>(color.size());
    icon.height = 1;
    icon.color = std::move(color);
    icon.mask = std::move(mask);
    icon.hasAlpha = alpha;
    return icon;
}

TEST(IconCanvas, DrawsThroughTheMaskOntoWhite)
{
    platform::IconCanvas canvas(17, 17);
    // Opaque colour; transparent black; transparent colour inverts; opaque black.
    canvas.drawIcon(oneRow({ 0x123456, 0, 0x00FF00, 0 }, { 0, 1, 1, 0 }), 0, 0);
    EXPECT_EQ(canvas.pixel(0, 0), 0x123456u);
    EXPECT_EQ(canvas.pixel(1, 0), 0xFFFFFFu);
    // A transparent coloured pixel is XORed with the white below it: 0xFFFFFF ^ 0x00FF00 gives
    // 0xFF00FF.
    EXPECT_EQ(canvas.pixel(2, 0), 0xFF00FFu);
    EXPECT_EQ(canvas.pixel(3, 0), 0x000000u);
    // The canvas is 17 wide and the row only four, so pixel 4 shows the untouched white background
    // a new canvas starts with.
    EXPECT_EQ(canvas.pixel(4, 0), 0xFFFFFFu);
}

TEST(IconCanvas, BlendsImagesWithAlpha)
{
    platform::IconCanvas canvas(4, 1);
    canvas.drawIcon(oneRow({ 0xFF000000, 0x00000000, 0x80000000 }, { 0, 0, 0 }, true), 0, 0);
    EXPECT_EQ(canvas.pixel(0, 0), 0x000000u);
    EXPECT_EQ(canvas.pixel(1, 0), 0xFFFFFFu);
    // Alpha 0x80 is 128 of 255, so black over white leaves 255 * (255 - 128) / 255 = 127 of each
    // channel, 0x7F.
    EXPECT_EQ(canvas.pixel(2, 0), 0x7F7F7Fu);
}

TEST(IconCanvas, CutsOffWhatFallsOutsideAndClearsToWhite)
{
    platform::IconCanvas canvas(2, 2);
    platform::IconImage icon;
    icon.width = icon.height = 32;
    icon.color.assign(32 * 32, 0x000000);
    icon.mask.assign(32 * 32, 0);
    // A 32 × 32 opaque black icon on a 2 × 2 canvas: drawing must clip to the canvas rather than
    // write past it.
    canvas.drawIcon(icon, 0, 0);
    EXPECT_EQ(canvas.pixel(1, 1), 0u);
    // clear puts every pixel back to white, the same state a new canvas starts in.
    canvas.clear();
    EXPECT_EQ(canvas.pixel(1, 1), 0xFFFFFFu);
}

TEST(IconCanvas, SavesA24BitBitmapBottomRowFirst)
{
    platform::IconCanvas canvas(17, 17);
    canvas.drawIcon(oneRow({ 0x112233 }, { 0 }), 0, 0);
    const auto file = canvas.bitmapFile();
    const auto u32 = [&](std::size_t at) {
        // The top byte is widened to 32 bits before the shift by 24; the other bytes promote to
        // int, where << 24 on a byte of 0x80 or more would overflow.
        return std::uint32_t { file[at] } | file[at + 1] << 8 | file[at + 2] << 16
            | std::uint32_t { file[at + 3] } << 24;
    };
    // Each 17-pixel row takes 51 bytes of blue, green and red, padded to 52 so rows start on
    // four-byte boundaries, after the 54 bytes of file and info header.
    ASSERT_EQ(file.size(), 54u + 52u * 17u);
    EXPECT_EQ(file[0], 'B');
    EXPECT_EQ(file[1], 'M');
    // Offsets 2, 10, 18, 22 and 28 hold the file size, the pixel data offset, the width, the
    // height and the bit count of the standard bitmap headers.
    EXPECT_EQ(u32(2), file.size());
    EXPECT_EQ(u32(10), 54u);
    EXPECT_EQ(u32(18), 17u);
    EXPECT_EQ(u32(22), 17u);
    EXPECT_EQ(file[28], 24);
    // Bottom row: white, padded with one zero byte.
    EXPECT_EQ(file[54], 0xFF);
    EXPECT_EQ(file[54 + 51], 0);
    // Top row comes last, blue green red.
    const std::size_t top = 54 + 52 * 16;
    EXPECT_EQ(file[top], 0x33);
    EXPECT_EQ(file[top + 1], 0x22);
    EXPECT_EQ(file[top + 2], 0x11);
    // The fourth byte of the top row begins the second pixel, still white, since the drawn row was
    // one pixel wide.
    EXPECT_EQ(file[top + 3], 0xFF);
}

} // namespace
