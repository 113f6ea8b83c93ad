#pragma once
// Window places and sizes: layouts are written in twips, 15 to a pixel.
#include <QRect>
#include <cmath>
#include <cstdint>

constexpr int TwipsPerPixel = 15;

// Rounded to the nearest pixel, ties to the even one.
inline int px(std::int64_t twips)
{
    return static_cast<int>(std::nearbyint(static_cast<double>(twips) / TwipsPerPixel));
}

inline QRect twipsRect(int left, int top, int width, int height)
{
    return QRect(px(left), px(top), px(width), px(height));
}
