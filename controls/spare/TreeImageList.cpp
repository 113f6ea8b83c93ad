// Tree view image list: cutting strips and masking.
#include "controls/spare/TreeImageList.h"

#include "controls/common/OleColor.h"

int TreeImageList::addBitmap(const QImage& strip, std::int32_t MaskColor)
{
    // A null strip, a list with no size, or a strip narrower than one image gives nothing.
    if (strip.isNull() || m_width <= 0 || m_height <= 0 || strip.width() < m_width)
        return -1;
    // ARGB32 lets each scan line be read as QRgb values.
    QImage picture = strip.convertToFormat(QImage::Format_ARGB32);
    if (MaskColor != NoMask) {
        const auto colour = static_cast<OvColor>(MaskColor);
        const QRgb transparentAt = qRgb(OleColor::RedOf(colour), OleColor::GreenOf(colour), OleColor::BlueOf(colour));
        // Only red, green and blue are compared, whatever the alpha; a matching pixel becomes
        // fully transparent.
        for (int y = 0; y < picture.height(); ++y) {
            auto* row = reinterpret_cast<QRgb*>(picture.scanLine(y));
            for (int x = 0; x < picture.width(); ++x)
                if ((row[x] & 0x00FFFFFFu) == (transparentAt & 0x00FFFFFFu))
                    row[x] = 0;
        }
    }
    const int first = count();
    // Cuts images left to right at whole widths. A 40-pixel strip with width 16 gives images at x
    // 0 and 16 and drops the last 8 columns.
    for (int x = 0; x + m_width <= picture.width(); x += m_width)
        m_images.append(QPixmap::fromImage(picture.copy(x, 0, m_width, m_height)));
    return first;
}

int TreeImageList::addIcon(const QImage& icon)
{
    if (icon.isNull())
        return -1;
    // The icon is stretched to the list's size, regardless of its aspect ratio.
    m_images.append(QPixmap::fromImage(icon.scaled(m_width, m_height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)));
    return count() - 1;
}
