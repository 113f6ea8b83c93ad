// Drawing surface over QPainter on an image. Colours arrive as RGB values with red
// in the low byte; they are used as they are.
#include "controls/progressbar/PaintSurface.h"

#include <QBitmap>
#include <QFontMetrics>
#include <algorithm>

QColor ToQColor(OvColor colour)
{
    // Red comes from the low byte and blue from bits 16 to 23, and the high byte is dropped. For
    // example, 0xC8D0D4 gives red 212, green 208, blue 200.
    return QColor(static_cast<int>(colour & 0xff), static_cast<int>((colour >> 8) & 0xff),
        static_cast<int>((colour >> 16) & 0xff));
}

PaintSurface::PaintSurface(QImage& image, const QFont& font)
    : m_image(image)
    , m_font(font)
{
    // For a null image the painter never begins, and the drawing methods test isActive, so drawing
    // on it does nothing.
    if (!m_image.isNull()) {
        m_painter.begin(&m_image);
        m_painter.setRenderHint(QPainter::Antialiasing, false);
        m_painter.setRenderHint(QPainter::TextAntialiasing, false);
        // The font itself is set to no antialiasing, so textExtent measures with the same font
        // that textOut draws.
        m_font.setStyleStrategy(QFont::NoAntialias);
        m_painter.setFont(m_font);
    }
}

std::int32_t PaintSurface::width() const { return m_image.width(); }
std::int32_t PaintSurface::height() const { return m_image.height(); }

void PaintSurface::clear()
{
    if (m_painter.isActive())
        m_painter.fillRect(m_image.rect(), ToQColor(ButtonFace));
}

void PaintSurface::setDrawColor(OvColor colour) { m_drawColor = colour; }

void PaintSurface::gradientFill(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom,
    OvColor start, OvColor end, bool vertical)
{
    if (!m_painter.isActive() || right <= left || bottom <= top)
        return;
    // The check above makes extent at least 1, so channel never divides by zero.
    const std::int64_t extent = vertical ? std::int64_t { bottom } - top : std::int64_t { right } - left;
    // Only the part inside the image is walked, however large the rectangle.
    const std::int64_t first = std::max<std::int64_t>(0, (vertical ? top : left));
    const std::int64_t last = std::min<std::int64_t>(vertical ? bottom : right, vertical ? height() : width());
    auto channel = [extent](std::uint32_t from, std::uint32_t to, std::int64_t step) {
        std::int64_t a = from * 256, b = to * 256;
        // Each channel is scaled by 256, interpolated, then shifted back. For example, going from
        // 0 to 255 over an extent of 4 gives 0, 127 and 191 for steps 0 to 3, so the last line
        // stops short of the end colour.
        return static_cast<int>((a + (b - a) * step / extent) >> 8);
    };
    for (std::int64_t at = first; at < last; ++at) {
        // The step counts from the rectangle's own edge, not from the clipped first line, so
        // clipping does not shift the colours.
        std::int64_t step = at - (vertical ? top : left);
        QColor colour(channel(start & 0xff, end & 0xff, step), channel((start >> 8) & 0xff, (end >> 8) & 0xff, step),
            channel((start >> 16) & 0xff, (end >> 16) & 0xff, step));
        if (vertical) {
            // A QRect built from two points includes both of them, so right - 1 leaves out the far
            // edge.
            m_painter.fillRect(
                QRect(QPoint(left, static_cast<int>(at)), QPoint(right - 1, static_cast<int>(at))), colour);
        } else {
            m_painter.fillRect(
                QRect(QPoint(static_cast<int>(at), top), QPoint(static_cast<int>(at), bottom - 1)), colour);
        }
    }
}

void PaintSurface::setPixel(std::int32_t x, std::int32_t y, OvColor colour)
{
    if (m_painter.isActive())
        m_painter.fillRect(QRect(x, y, 1, 1), ToQColor(colour));
}

void PaintSurface::roundRect(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom,
    std::int32_t cornerWidth, std::int32_t cornerHeight)
{
    if (!m_painter.isActive())
        return;
    m_painter.setPen(QPen(ToQColor(m_drawColor), 0));
    m_painter.setBrush(Qt::NoBrush);
    // The corner radii are half the corner ellipse's width and height, and a negative corner size
    // is treated as 0.
    m_painter.drawRoundedRect(QRect(QPoint(left, top), QPoint(right - 1, bottom - 1)), std::max(0, cornerWidth) / 2.0,
        std::max(0, cornerHeight) / 2.0);
}

void PaintSurface::textOut(std::int32_t x, std::int32_t y, const QString& text)
{
    if (!m_painter.isActive())
        return;
    m_painter.setPen(ToQColor(m_drawColor));
    // drawText puts the baseline at the point, so the ascent is added to bring the top of the text
    // cell to y.
    m_painter.drawText(QPoint(x, y + QFontMetrics(m_font).ascent()), text);
}

QSize PaintSurface::textExtent(const QString& text) const
{
    QFontMetrics metrics(m_font);
    // The height is the font's line height whatever the text is, and the width is the text's
    // advance.
    return QSize(metrics.horizontalAdvance(text), metrics.height());
}

QRegion PaintSurface::roundRectRegion(std::int32_t width, std::int32_t height, std::int32_t corner)
{
    if (width <= 0 || height <= 0)
        return QRegion();
    // The shape is painted black on a transparent image, and its alpha mask becomes the bitmap
    // whose set pixels form the region.
    QImage shape(width, height, QImage::Format_ARGB32);
    shape.fill(Qt::transparent);
    QPainter painter(&shape);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    const double radius = std::max(0, corner) / 2.0;
    painter.drawRoundedRect(QRect(0, 0, width, height), radius, radius);
    painter.end();
    return QRegion(QBitmap::fromImage(shape.createAlphaMask()));
}
