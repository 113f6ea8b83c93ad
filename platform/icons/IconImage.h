#pragma once
// One icon image as the desktop draws it: colour pixels plus the transparency mask.
#include <cstdint>
#include <vector>

namespace platform {

struct IconImage {
    int width = 0;
    int height = 0;
    // 0xAARRGGBB per pixel, top row first; alpha counts only when hasAlpha is set.
    std::vector<std::uint32_t> color;
    // 1 where the mask keeps what lies underneath, per pixel, top row first.
    std::vector<std::uint8_t> mask;
    bool hasAlpha = false;
};

} // namespace platform
