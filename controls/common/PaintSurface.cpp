// Drawing surface on an image. Lines and pixels are set directly in the image's rows;
// curves, text and pictures go through a short-lived QPainter, which draws text and
// pictures at the image's own device pixel ratio. Every loop runs over
// the part of its figure that lies on the image, never over the figure's whole extent.
#include "controls/common/PaintSurface.h"

#include <QBitmap>
#include <QFontMetrics>
#include <QPainter>
#include <QPolygon>
#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

__extension__ typedef __int128 Wide;

// QPainter works in 26.6 fixed point; points beyond this reach lie off any image a
// window can have, and pulling them in keeps every visible pixel where it was.
constexpr std::int64_t PainterReach = std::int64_t { 1 } << 24;

int ForPainter(std::int64_t value) { return static_cast<int>(std::clamp(value, -PainterReach, PainterReach)); }

QPoint ForPainter(SurfacePoint point) { return QPoint(ForPainter(point.x), ForPainter(point.y)); }

QRgb ToQRgb(OvColor colour)
{
    return qRgb(OleColor::RedOf(colour), OleColor::GreenOf(colour), OleColor::BlueOf(colour));
}

// A painter for one operation: no antialiasing, no fill.
class OnePainter {
public:
    explicit OnePainter(QImage& image)
        : m_painter(&image)
    {
        m_painter.setRenderHint(QPainter::Antialiasing, false);
        m_painter.setRenderHint(QPainter::TextAntialiasing, false);
        m_painter.setBrush(Qt::NoBrush);
    }
    QPainter* operator->() { return &m_painter; }
    QPainter& operator*() { return m_painter; }

private:
    QPainter m_painter;
};

} // namespace

QColor ToQColor(OvColor colour)
{
    return QColor(OleColor::RedOf(colour), OleColor::GreenOf(colour), OleColor::BlueOf(colour));
}

PaintSurface::PaintSurface(QImage& image, const QFont& font)
    : m_image(image)
    , m_font(font)
{
    if (!m_image.isNull() && m_image.format() != QImage::Format_RGB32)
        m_image = m_image.convertToFormat(QImage::Format_RGB32);
    m_scale = std::max(1, static_cast<int>(std::lround(m_image.devicePixelRatio())));
    m_font.setStyleStrategy(QFont::NoAntialias);
    // Unsmoothed glyphs keep even spacing only when their advances are hinted too.
    m_font.setHintingPreference(QFont::PreferFullHinting);
}

QImage PaintSurface::Canvas(QSize size, double devicePixelRatio)
{
    // A whole number of image pixels to each control pixel keeps the fills' and outlines' steps even.
    const int scale = std::max(1, static_cast<int>(std::ceil(devicePixelRatio)));
    if (size.width() < 1 || size.height() < 1)
        return QImage();
    QImage canvas(size * scale, QImage::Format_RGB32);
    canvas.setDevicePixelRatio(scale);
    return canvas;
}

std::int32_t PaintSurface::width() const { return m_image.width() / m_scale; }
std::int32_t PaintSurface::height() const { return m_image.height() / m_scale; }

void PaintSurface::put(std::int64_t x, std::int64_t y, QRgb colour)
{
    for (int row = 0; row < m_scale; ++row) {
        QRgb* line = reinterpret_cast<QRgb*>(m_image.scanLine(static_cast<int>(y) * m_scale + row));
        std::fill_n(line + x * m_scale, m_scale, colour);
    }
}

void PaintSurface::figure(const std::function<void(QPainter&)>& draw)
{
    if (m_scale == 1) {
        OnePainter painter(m_image);
        draw(*painter);
        return;
    }
    QImage figure(width(), height(), QImage::Format_ARGB32);
    if (figure.isNull())
        return;
    figure.fill(Qt::transparent);
    {
        OnePainter painter(figure);
        draw(*painter);
    }
    for (int y = 0; y < figure.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(figure.constScanLine(y));
        for (int x = 0; x < figure.width(); ++x) {
            if (qAlpha(row[x]) != 0)
                put(x, y, row[x]);
        }
    }
}

void PaintSurface::clear(OvColor colour)
{
    if (!m_image.isNull())
        m_image.fill(ToQRgb(colour));
}

void PaintSurface::setDrawColor(OvColor colour) { m_drawColor = colour; }

void PaintSurface::gradientFill(const GradientVertex& vertex0, const GradientVertex& vertex1, bool vertical)
{
    const std::int64_t from = vertical ? vertex0.y : vertex0.x;
    const std::int64_t extent = (vertical ? vertex1.y : vertex1.x) - from;
    const std::int64_t acrossFrom = std::min(vertical ? vertex0.x : vertex0.y, vertical ? vertex1.x : vertex1.y);
    const std::int64_t acrossTo = std::max(vertical ? vertex0.x : vertex0.y, vertical ? vertex1.x : vertex1.y);
    if (m_image.isNull() || extent == 0 || acrossTo <= acrossFrom)
        return;
    const std::int64_t along = vertical ? height() : width();
    const std::int64_t across = vertical ? width() : height();
    const std::int64_t first = std::max<std::int64_t>(0, std::min(from, from + extent));
    const std::int64_t last = std::min<std::int64_t>(along, std::max(from, from + extent));
    const std::int64_t acrossFirst = std::max<std::int64_t>(0, acrossFrom);
    const std::int64_t acrossLast = std::min<std::int64_t>(across, acrossTo);
    auto channel = [extent](std::uint32_t start, std::uint32_t end, std::int64_t step) {
        const std::int64_t a = std::int64_t { start } * 256, b = std::int64_t { end } * 256;
        return static_cast<int>((a + static_cast<std::int64_t>(Wide { b - a } * step / extent)) >> 8);
    };
    const OvColor c0 = vertex0.colour, c1 = vertex1.colour;
    for (std::int64_t at = first; at < last; ++at) {
        const std::int64_t step = at - from;
        const QRgb colour = qRgb(channel(OleColor::RedOf(c0), OleColor::RedOf(c1), step),
            channel(OleColor::GreenOf(c0), OleColor::GreenOf(c1), step),
            channel(OleColor::BlueOf(c0), OleColor::BlueOf(c1), step));
        for (std::int64_t other = acrossFirst; other < acrossLast; ++other) {
            put(vertical ? other : at, vertical ? at : other, colour);
        }
    }
}

std::optional<OvColor> PaintSurface::pixel(std::int64_t x, std::int64_t y) const
{
    if (x < 0 || y < 0 || x >= width() || y >= height())
        return std::nullopt;
    const QRgb value = reinterpret_cast<const QRgb*>(
        m_image.constScanLine(static_cast<int>(y) * m_scale))[static_cast<int>(x) * m_scale];
    return OleColor::Rgb(qRed(value), qGreen(value), qBlue(value));
}

void PaintSurface::setPixel(std::int64_t x, std::int64_t y, OvColor colour)
{
    if (x < 0 || y < 0 || x >= width() || y >= height())
        return;
    put(x, y, ToQRgb(colour));
}

void PaintSurface::line(SurfacePoint from, SurfacePoint to)
{
    const std::int64_t dx = to.x - from.x, dy = to.y - from.y;
    if ((dx == 0 && dy == 0) || m_image.isNull())
        return;
    // Pixel k of the line lies k steps along its major axis and the rounded share of
    // the minor run across; only the steps whose major coordinate is on the image run.
    const bool alongX = (dx < 0 ? -dx : dx) >= (dy < 0 ? -dy : dy);
    const std::int64_t major = alongX ? dx : dy, minor = alongX ? dy : dx;
    const std::int64_t steps = major < 0 ? -major : major, rise = minor < 0 ? -minor : minor;
    const std::int64_t majorStart = alongX ? from.x : from.y, minorStart = alongX ? from.y : from.x;
    const std::int64_t majorLimit = alongX ? width() : height();
    std::int64_t firstStep = 0, lastStep = steps - 1;
    if (major > 0) {
        firstStep = std::max(firstStep, -majorStart);
        lastStep = std::min(lastStep, majorLimit - 1 - majorStart);
    } else {
        firstStep = std::max(firstStep, majorStart - (majorLimit - 1));
        lastStep = std::min(lastStep, majorStart);
    }
    const QRgb colour = ToQRgb(m_drawColor);
    for (std::int64_t k = firstStep; k <= lastStep; ++k) {
        const auto share = static_cast<std::int64_t>((Wide { 2 } * k * rise + steps) / (Wide { 2 } * steps));
        const std::int64_t along = majorStart + (major > 0 ? k : -k);
        const std::int64_t side = minorStart + (minor >= 0 ? share : -share);
        const std::int64_t x = alongX ? along : side, y = alongX ? side : along;
        if (x >= 0 && y >= 0 && x < width() && y < height())
            put(x, y, colour);
    }
}

void PaintSurface::polygon(const std::vector<SurfacePoint>& points)
{
    for (std::size_t i = 0; i < points.size(); ++i)
        line(points[i], points[(i + 1) % points.size()]);
}

void PaintSurface::roundRect(std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom,
    std::int64_t cornerWidth, std::int64_t cornerHeight)
{
    if (m_image.isNull())
        return;
    figure([&](QPainter& painter) {
        painter.setPen(QPen(ToQColor(m_drawColor), 0));
        // A one-pixel outline covers its rectangle's size plus one, hence the far corner two in.
        painter.drawRoundedRect(
            QRect(ForPainter(SurfacePoint { left, top }), ForPainter(SurfacePoint { right - 2, bottom - 2 })),
            static_cast<double>(std::clamp<std::int64_t>(cornerWidth, 0, PainterReach)) / 2.0,
            static_cast<double>(std::clamp<std::int64_t>(cornerHeight, 0, PainterReach)) / 2.0);
    });
}

void PaintSurface::arc(SurfacePoint corner1, SurfacePoint corner2, SurfacePoint start, SurfacePoint end)
{
    const std::int64_t left = std::min(corner1.x, corner2.x), right = std::max(corner1.x, corner2.x);
    const std::int64_t top = std::min(corner1.y, corner2.y), bottom = std::max(corner1.y, corner2.y);
    if (m_image.isNull() || right - left < 1 || bottom - top < 1)
        return;
    const double centreX = (static_cast<double>(left) + static_cast<double>(right)) / 2.0;
    const double centreY = (static_cast<double>(top) + static_cast<double>(bottom)) / 2.0;
    const double radiusX = static_cast<double>(right - left) / 2.0, radiusY = static_cast<double>(bottom - top) / 2.0;
    // The painter measures arcs by the ellipse's own parameter, not by the ray's angle.
    auto parameter = [&](SurfacePoint p) {
        const double degrees
            = std::atan2((centreY - static_cast<double>(p.y)) / radiusY, (static_cast<double>(p.x) - centreX) / radiusX)
            * 180.0 / std::numbers::pi;
        return static_cast<int>(std::lround(degrees * 16.0));
    };
    const int from = parameter(start);
    int span = parameter(end) - from;
    if (span <= 0)
        span += 360 * 16;
    figure([&](QPainter& painter) {
        painter.setPen(QPen(ToQColor(m_drawColor), 0));
        painter.drawArc(QRect(ForPainter(SurfacePoint { left, top }), ForPainter(SurfacePoint { right - 2, bottom - 2 })),
            from, span);
    });
}

void PaintSurface::textOut(std::int64_t x, std::int64_t y, const QString& text)
{
    if (m_image.isNull())
        return;
    // On a screen of more pixels the text is laid out at the size it is drawn: scaled by
    // the painter, glyphs hinted at the larger size would keep the smaller size's advances
    // and stand unevenly apart.
    QFont font = m_font;
    if (m_scale > 1) {
        if (font.pixelSize() > 0)
            font.setPixelSize(font.pixelSize() * m_scale);
        else
            font.setPointSizeF(font.pointSizeF() * m_scale);
    }
    m_image.setDevicePixelRatio(1);
    {
        OnePainter painter(m_image);
        painter->setFont(font);
        painter->setPen(ToQColor(m_drawColor));
        painter->drawText(
            QPoint(ForPainter(x) * m_scale, ForPainter(y) * m_scale + QFontMetrics(font).ascent()), text);
    }
    m_image.setDevicePixelRatio(m_scale);
}

QSize PaintSurface::textExtent(const QString& text) const
{
    QFontMetrics metrics(m_font);
    return QSize(metrics.horizontalAdvance(text), metrics.height());
}

void PaintSurface::drawImage(std::int64_t x, std::int64_t y, const QImage& picture)
{
    if (m_image.isNull() || picture.isNull())
        return;
    OnePainter painter(m_image);
    painter->drawImage(QPoint(ForPainter(x), ForPainter(y)), picture);
}

QRegion PaintSurface::roundRectRegion(SurfacePoint corner1, SurfacePoint corner2, SurfacePoint cornerSize)
{
    const QPoint a = ForPainter(corner1), b = ForPainter(corner2);
    const QRect box(QPoint(std::min(a.x(), b.x()), std::min(a.y(), b.y())),
        QSize(std::abs(a.x() - b.x()), std::abs(a.y() - b.y())));
    if (box.isEmpty())
        return QRegion();
    // Drawn as a mask of the box's own size, so a region far from the origin costs no more.
    QImage shape(box.size(), QImage::Format_ARGB32);
    if (shape.isNull())
        return QRegion(box);
    shape.fill(Qt::transparent);
    QPainter painter(&shape);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    painter.drawRoundedRect(QRect(QPoint(0, 0), box.size()),
        static_cast<double>(std::clamp<std::int64_t>(cornerSize.x, 0, PainterReach)) / 2.0,
        static_cast<double>(std::clamp<std::int64_t>(cornerSize.y, 0, PainterReach)) / 2.0);
    painter.end();
    return QRegion(QBitmap::fromImage(shape.createAlphaMask())).translated(box.topLeft());
}

QRegion PaintSurface::ellipticRegion(SurfacePoint corner1, SurfacePoint corner2)
{
    const QPoint a = ForPainter(corner1), b = ForPainter(corner2);
    const QRect box(QPoint(std::min(a.x(), b.x()), std::min(a.y(), b.y())),
        QSize(std::abs(a.x() - b.x()), std::abs(a.y() - b.y())));
    return box.isEmpty() ? QRegion() : QRegion(box, QRegion::Ellipse);
}

QRegion PaintSurface::polygonRegion(const std::vector<SurfacePoint>& points)
{
    QPolygon polygon;
    for (const auto& point : points)
        polygon << ForPainter(point);
    return QRegion(polygon, Qt::WindingFill);
}
