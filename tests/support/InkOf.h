#pragma once
// Where the pixels of one colour lie in an image, and whether they come only in whole
// blocks of a size, as they do when a smaller picture was blown up.
#include <QImage>

namespace ovtest {

struct Ink {
    int top = -1;
    int bottom = -1;
    int pixels = 0;
    bool onlyWholeBlocks = true;

    int height() const { return pixels == 0 ? 0 : bottom - top + 1; }
};

inline Ink InkOf(const QImage& picture, QRgb colour, int block = 2)
{
    const QImage image = picture.convertToFormat(QImage::Format_RGB32);
    auto inked = [&](int x, int y) {
        return x < image.width() && y < image.height() && (image.pixel(x, y) & 0xffffff) == (colour & 0xffffff);
    };
    Ink ink;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (!inked(x, y))
                continue;
            ink.top = ink.pixels == 0 ? y : ink.top;
            ink.bottom = y;
            ++ink.pixels;
            const int left = x - x % block, upper = y - y % block;
            for (int by = upper; by < upper + block; ++by) {
                for (int bx = left; bx < left + block; ++bx)
                    ink.onlyWholeBlocks = ink.onlyWholeBlocks && inked(bx, by);
            }
        }
    }
    return ink;
}

} // namespace ovtest
