#pragma once
// Builds executable images that carry icon resources, for the icon tests.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace ovtest {

struct TestIcon {
    int size = 16;
    // 4 (palette), 24 or 32 bits per pixel.
    int bits = 24;
    // 0x00RRGGBB (0xAARRGGBB for 32 bits), top row first, size*size entries.
    std::vector<std::uint32_t> pixels;
    // 1 = transparent, top row first; empty for an all-opaque mask.
    std::vector<std::uint8_t> mask;
    // Bytes the resource holds after the bitmap; the desktop reads past them.
    std::size_t trailing = 0;
};

// A 32-bit program image with one group icon listing the icons in this order;
// no icons gives an image without a resource section.
std::vector<std::uint8_t> buildImageWithIcons(const std::vector<TestIcon>& icons);

// A square icon of one colour with a one-pixel transparent frame.
TestIcon framedIcon(int size, int bits, std::uint32_t color);

// The picture file the icon check saves for a framed 16-pixel icon of that colour, built by
// hand from the expected pixels: a 17×17 24-bit bitmap, white, the icon's inside (1..14) in
// the colour.
std::vector<std::uint8_t> framedIconPicture(std::uint32_t color);

} // namespace ovtest
