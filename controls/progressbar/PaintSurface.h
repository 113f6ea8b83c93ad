#pragma once
// Drawing surface of the self-painted controls: the graphics calls they make (two-
// colour gradient fill, pixels, rounded rectangle outline, text out and extent, a
// rounded window region) done with QPainter on an image, antialiasing off.
#include "controls/progressbar/ProgressBarEnums.h"

#include <QFont>
#include <QImage>
#include <QPainter>
#include <QRegion>
#include <QSize>
#include <QString>
#include <cstdint>

class PaintSurface {
public:
    // The classic button face, which clearing fills with.
    static constexpr OvColor ButtonFace = 0xC8D0D4;

    PaintSurface(QImage& image, const QFont& font);
    PaintSurface(const PaintSurface&) = delete;
    PaintSurface& operator=(const PaintSurface&) = delete;

    std::int32_t width() const;
    std::int32_t height() const;

    // Fills with the button face and puts the text position back to 0, 0.
    void clear();
    // Colour of outlines and text.
    void setDrawColor(OvColor colour);

    // Fills left..right-1, top..bottom-1 from the start colour at the top (or left)
    // edge towards the end colour, with channels as 16-bit values (8.8 fixed point).
    void gradientFill(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom, OvColor start,
        OvColor end, bool vertical);
    void setPixel(std::int32_t x, std::int32_t y, OvColor colour);
    // One-pixel outline with the pen at left..right and top..bottom, corners cut by
    // ellipses cornerWidth wide and cornerHeight high.
    void roundRect(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom,
        std::int32_t cornerWidth, std::int32_t cornerHeight);
    // Text with its cell's top-left corner at x, y, transparent background.
    void textOut(std::int32_t x, std::int32_t y, const QString& text);
    QSize textExtent(const QString& text) const;

    // The window region of a width x height window with rounded corners.
    static QRegion roundRectRegion(std::int32_t width, std::int32_t height, std::int32_t corner);

private:
    QImage& m_image;
    QPainter m_painter;
    QFont m_font;
    OvColor m_drawColor = 0;
};

QColor ToQColor(OvColor colour);
