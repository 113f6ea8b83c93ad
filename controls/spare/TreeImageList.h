#pragma once
// The tree view's image list: pictures of one size, each added picture strip cut into
// images of that width, the mask colour made transparent.
#include <QImage>
#include <QList>
#include <QPixmap>
#include <cstdint>

class TreeImageList {
public:
    // Masking is off for this mask colour.
    static constexpr std::int32_t NoMask = -1;

    TreeImageList(int width, int height) : m_width(width), m_height(height) { }

    int width() const { return m_width; }
    int height() const { return m_height; }
    int count() const { return static_cast<int>(m_images.size()); }
    // Nothing for an index outside the list.
    QPixmap image(int index) const { return index >= 0 && index < count() ? m_images[index] : QPixmap(); }

    // The index of the first image the strip gave, or -1 when it gave none. MaskColor
    // is 0x00BBGGRR.
    int addBitmap(const QImage& strip, std::int32_t MaskColor);
    // The index of the icon, or -1 for an empty picture.
    int addIcon(const QImage& icon);

private:
    int m_width;
    int m_height;
    QList<QPixmap> m_images;
};
