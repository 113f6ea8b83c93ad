#pragma once
// A small white picture that icons are drawn on and that saves itself as a Windows
// bitmap file, standing in for a persistent picture box.
#include "platform/icons/IconImage.h"

#include <cstdint>
#include <vector>

namespace platform {

class IconCanvas {
public:
    IconCanvas(int width, int height);

    int width() const { return m_width; }
    int height() const { return m_height; }

    // Back to plain white.
    void clear();
    // Draws as the desktop's normal icon drawing does: the mask keeps or clears what
    // lies underneath, the colour is combined into it; images with an alpha channel
    // are blended instead. Parts outside the canvas are cut off.
    void drawIcon(const IconImage& icon, int left, int top);
    // 0x00RRGGBB.
    std::uint32_t pixel(int x, int y) const;
    // The picture as an opaque icon image.
    IconImage image() const;
    // The picture as a bitmap file: 24 bits per pixel, rows bottom-up.
    std::vector<std::uint8_t> bitmapFile() const;

private:
    int m_width;
    int m_height;
    std::vector<std::uint32_t> m_pixels;
};

} // namespace platform
