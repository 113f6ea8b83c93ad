#pragma once
// Drawing surface of the self-painted controls: the graphics calls they make (two-
// colour gradient fill, pixels, lines, arcs, rounded rectangles and polygons with the
// pen, text out and extent, pictures, window regions), on an image, antialiasing off.
// The pixel rules are the classic desktop's: a line leaves out its end pixel, a
// rectangle, ellipse or region leaves out its right and bottom edge, arcs run
// counter-clockwise. Coordinates may lie anywhere; only what falls on the image is drawn.
// On a screen that shows a control's pixel as several (an image of that device pixel
// ratio), coordinates stay the control's own: fills, lines and outlines keep their
// pixels, each as large as the screen makes one, while text and pictures are drawn at
// the screen's resolution, as the rest of a window's text is.
#include "controls/common/OleColor.h"

#include <QFont>
#include <QImage>
#include <QPoint>
#include <QRegion>
#include <QSize>
#include <QString>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

// A corner of a gradient fill with the colour it has there (RGB).
struct GradientVertex {
    std::int64_t x = 0;
    std::int64_t y = 0;
    OvColor colour = 0;
};

struct SurfacePoint {
    std::int64_t x = 0;
    std::int64_t y = 0;
    bool operator==(const SurfacePoint&) const = default;
};

class QPainter;

class PaintSurface {
public:
    // Draws on the image, which must outlive the surface. Colours here are RGB.
    PaintSurface(QImage& image, const QFont& font);

    // An image for a control of the size on a screen of the device pixel ratio (a null
    // image when it cannot be held).
    static QImage Canvas(QSize size, double devicePixelRatio);

    PaintSurface(const PaintSurface&) = delete;
    PaintSurface& operator=(const PaintSurface&) = delete;

    std::int32_t width() const;
    std::int32_t height() const;

    void clear(OvColor colour);
    // The pen: colour of lines, outlines and text.
    void setDrawColor(OvColor colour);

    // Fills the rectangle the two vertices span (far edges left out). The colour runs
    // from vertex 0's colour at its x (horizontal) or y (vertical) towards vertex 1's at
    // its own, with channels as 16-bit values (8.8 fixed point).
    void gradientFill(const GradientVertex& vertex0, const GradientVertex& vertex1, bool vertical);

    // Nothing for a point off the image.
    std::optional<OvColor> pixel(std::int64_t x, std::int64_t y) const;
    void setPixel(std::int64_t x, std::int64_t y, OvColor colour);

    void line(SurfacePoint from, SurfacePoint to);
    // The outline through the points, closed back to the first.
    void polygon(const std::vector<SurfacePoint>& points);
    // Outline of left..right-1, top..bottom-1 with corners cut by ellipses cornerWidth
    // wide and cornerHeight high.
    void roundRect(std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom,
        std::int64_t cornerWidth, std::int64_t cornerHeight);
    // Counter-clockwise arc of the ellipse in the box, from the ray through start to
    // the ray through end (both rays from the box's centre).
    void arc(SurfacePoint corner1, SurfacePoint corner2, SurfacePoint start, SurfacePoint end);

    // Text with its cell's top-left corner at x, y, transparent background.
    void textOut(std::int64_t x, std::int64_t y, const QString& text);
    QSize textExtent(const QString& text) const;
    // The picture at its own size with its top-left corner at x, y.
    void drawImage(std::int64_t x, std::int64_t y, const QImage& picture);

    // Window regions of a window; each leaves out its right and bottom edge.
    static QRegion roundRectRegion(SurfacePoint corner1, SurfacePoint corner2, SurfacePoint cornerSize);
    static QRegion ellipticRegion(SurfacePoint corner1, SurfacePoint corner2);
    static QRegion polygonRegion(const std::vector<SurfacePoint>& points);

private:
    void put(std::int64_t x, std::int64_t y, QRgb colour);
    // Draws a figure with the painter at the control's own size, then lays its pixels on the image.
    void figure(const std::function<void(QPainter&)>& draw);

    QImage& m_image;
    QFont m_font;
    OvColor m_drawColor = 0;
    // Image pixels to a control pixel, each way.
    int m_scale = 1;
};

QColor ToQColor(OvColor colour);
