// Icon drawing on a white picture and its bitmap file.
#include "platform/icons/IconCanvas.h"
#include "platform/bytes/ByteWriter.h"

#include <algorithm>

namespace platform {

namespace {

    // 0x00RRGGBB with the alpha byte zero, the layout every canvas pixel keeps.
    constexpr std::uint32_t kWhite = 0xFFFFFF;

    // Mixes each of the three colour bytes by the top pixel's alpha, rounded to nearest: alpha 255
    // gives the top colour and 0 the bottom one. For example, top 200, bottom 100 and alpha 128
    // give (25600 + 12700 + 127) / 255 = 150. The result's alpha byte stays 0.
    std::uint32_t blend(std::uint32_t over, std::uint32_t under)
    {
        const std::uint32_t alpha = over >> 24;
        std::uint32_t out = 0;
        for (int shift = 0; shift <= 16; shift += 8) {
            const std::uint32_t top = (over >> shift) & 0xFF;
            const std::uint32_t bottom = (under >> shift) & 0xFF;
            out |= ((top * alpha + bottom * (255 - alpha) + 127) / 255) << shift;
        }
        return out;
    }

} // namespace

// Negative sizes become 0, which gives an empty canvas that every draw skips.
IconCanvas::IconCanvas(int width, int height)
    : m_width(std::max(width, 0))
    , m_height(std::max(height, 0))
    , m_pixels(static_cast<std::size_t>(m_width) * static_cast<std::size_t>(m_height), kWhite)
{
}

void IconCanvas::clear() { std::ranges::fill(m_pixels, kWhite); }

void IconCanvas::drawIcon(const IconImage& icon, int left, int top)
{
    for (int y = 0; y < icon.height; ++y) {
        const int cy = top + y;
        if (cy < 0 || cy >= m_height)
            continue;
        for (int x = 0; x < icon.width; ++x) {
            const int cx = left + x;
            if (cx < 0 || cx >= m_width)
                continue;
            const auto from
                = static_cast<std::size_t>(y) * static_cast<std::size_t>(icon.width) + static_cast<std::size_t>(x);
            std::uint32_t& under = m_pixels[static_cast<std::size_t>(cy * m_width + cx)];
            if (icon.hasAlpha)
                under = blend(icon.color[from], under);
            else
                under = ((icon.mask[from] ? under : 0) ^ icon.color[from]) & kWhite;
        }
    }
}

// Bounds are checked only against the whole buffer: at() throws std::out_of_range past its end,
// while an x beyond the width reads into the next row.
std::uint32_t IconCanvas::pixel(int x, int y) const { return m_pixels.at(static_cast<std::size_t>(y * m_width + x)); }

IconImage IconCanvas::image() const
{
    IconImage opaque;
    opaque.width = m_width;
    opaque.height = m_height;
    opaque.color = m_pixels;
    // The colour is opaque because hasAlpha stays false and the mask is all 0, so drawing this
    // image clears and then XORs, which replaces what lies below.
    opaque.mask.assign(m_pixels.size(), 0);
    return opaque;
}

std::vector<std::uint8_t> IconCanvas::bitmapFile() const
{
    // A 14-byte file header and a 40-byte info header come before the pixel rows.
    constexpr std::uint32_t headersSize = 14 + 40;
    // Each row holds 3 bytes per pixel, padded to a multiple of 4; for example, width 5 gives 15
    // bytes, rounded up to 16.
    const auto rowSize = static_cast<std::uint32_t>((m_width * 3 + 3) / 4 * 4);
    const std::uint32_t imageSize = rowSize * static_cast<std::uint32_t>(m_height);
    std::vector<std::uint8_t> out;
    out.reserve(headersSize + imageSize);
    out.push_back('B');
    out.push_back('M');
    Put32(out, headersSize + imageSize);
    Put32(out, 0);
    Put32(out, headersSize);
    Put32(out, 40);
    Put32(out, static_cast<std::uint32_t>(m_width));
    // A positive height marks the rows as stored bottom-up. The fields that follow are 1 plane, 24
    // bits, no compression, the image size, and zeros for resolution and colour counts.
    Put32(out, static_cast<std::uint32_t>(m_height));
    Put16(out, 1);
    Put16(out, 24);
    Put32(out, 0);
    Put32(out, imageSize);
    Put32(out, 0);
    Put32(out, 0);
    Put32(out, 0);
    Put32(out, 0);
    // Writes the bottom row first, each pixel as blue, green, red; resizing the row to rowSize
    // fills the padding with zeros.
    for (int y = m_height - 1; y >= 0; --y) {
        const std::size_t rowStart = out.size();
        for (int x = 0; x < m_width; ++x) {
            const std::uint32_t p = pixel(x, y);
            out.push_back(static_cast<std::uint8_t>(p));
            out.push_back(static_cast<std::uint8_t>(p >> 8));
            out.push_back(static_cast<std::uint8_t>(p >> 16));
        }
        out.resize(rowStart + rowSize, 0);
    }
    return out;
}

} // namespace platform
