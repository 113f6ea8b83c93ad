// The drawing surface's pixel rules: end pixels of lines, far edges of rectangles and
// regions, arc direction, gradient ends, and figures that reach far off the image.
#include "controls/common/PaintSurface.h"
#include "tests/support/InkOf.h"

#include <QPainter>
#include <gtest/gtest.h>
#include <algorithm>
#include <set>
#include <vector>

namespace {

constexpr OvColor White = 0xFFFFFF;
constexpr OvColor Ink = 0x0000FF;

struct Canvas {
    QImage image { 40, 30, QImage::Format_RGB32 };
    Canvas() { image.fill(Qt::white); }
    OvColor at(int x, int y) const
    {
        const QRgb p = image.pixel(x, y);
        return static_cast<OvColor>(qRed(p) | (qGreen(p) << 8) | (qBlue(p) << 16));
    }
    // Every inked pixel as (x, y).
    std::set<std::pair<int, int>> inked() const
    {
        std::set<std::pair<int, int>> points;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                if (at(x, y) != White)
                    points.insert({ x, y });
            }
        }
        return points;
    }
};

template <typename Draw> Canvas Drawn(Draw draw)
{
    Canvas canvas;
    PaintSurface surface(canvas.image, QFont());
    surface.setDrawColor(Ink);
    draw(surface);
    return canvas;
}

using Points = std::set<std::pair<int, int>>;

} // namespace

TEST(PaintSurface, LinesCoverTheirStartAndLeaveOutTheirEnd)
{
    struct Case {
        SurfacePoint from, to;
        Points expected;
    };
    const Case cases[] = {
        { { 2, 3 }, { 6, 3 }, { { 2, 3 }, { 3, 3 }, { 4, 3 }, { 5, 3 } } },
        { { 6, 3 }, { 2, 3 }, { { 6, 3 }, { 5, 3 }, { 4, 3 }, { 3, 3 } } },
        { { 1, 1 }, { 1, 4 }, { { 1, 1 }, { 1, 2 }, { 1, 3 } } },
        { { 0, 0 }, { 3, 3 }, { { 0, 0 }, { 1, 1 }, { 2, 2 } } },
        { { 3, 0 }, { 0, 3 }, { { 3, 0 }, { 2, 1 }, { 1, 2 } } },
        { { 5, 5 }, { 5, 5 }, {} },
        // Off the left edge and back on: only the pixels on the image.
        { { -3, 2 }, { 2, 2 }, { { 0, 2 }, { 1, 2 } } },
    };
    for (const auto& c : cases) {
        const auto canvas = Drawn([&](PaintSurface& s) { s.line(c.from, c.to); });
        EXPECT_EQ(canvas.inked(), c.expected) << c.from.x << "," << c.from.y << " -> " << c.to.x << "," << c.to.y;
    }
}

TEST(PaintSurface, SlantedLinesFarOffTheImageDrawTheSamePixelsAsTheirVisiblePart)
{
    // A line of slope 1/2 through (0,0): its pixels on the image are the same whether it
    // starts there or two thousand million pixels further out.
    const auto near = Drawn([](PaintSurface& s) { s.line({ 0, 0 }, { 40, 20 }); });
    const auto far = Drawn([](PaintSurface& s) {
        s.line({ -4000000000LL, -2000000000LL }, { 4000000000LL, 2000000000LL });
    });
    EXPECT_EQ(near.inked(), far.inked());
    EXPECT_EQ(near.inked().size(), 40u);
}

TEST(PaintSurface, PolygonOutlineIsClosedAndRectanglesLeaveOutTheFarEdge)
{
    const auto polygon = Drawn([](PaintSurface& s) { s.polygon({ { 1, 1 }, { 4, 1 }, { 4, 3 } }); });
    EXPECT_TRUE(polygon.inked().contains({ 4, 3 }));
    EXPECT_TRUE(polygon.inked().contains({ 4, 1 }));
    EXPECT_TRUE(polygon.inked().contains({ 2, 2 })); // the closing side back to the start

    const auto box = Drawn([](PaintSurface& s) { s.roundRect(2, 2, 8, 6, 0, 0); });
    EXPECT_EQ(box.at(2, 2), Ink);
    EXPECT_EQ(box.at(7, 5), Ink);
    EXPECT_EQ(box.at(8, 5), White);
    EXPECT_EQ(box.at(7, 6), White);
    EXPECT_EQ(box.at(4, 4), White);
}

TEST(PaintSurface, ArcsRunCounterClockwiseFromTheStartRayToTheEndRay)
{
    // Box 0..20: from the ray to the right round to the ray upwards is the upper right quarter.
    const auto quarter = Drawn([](PaintSurface& s) { s.arc({ 0, 0 }, { 21, 21 }, { 30, 10 }, { 10, -5 }); });
    const auto rest = Drawn([](PaintSurface& s) { s.arc({ 0, 0 }, { 21, 21 }, { 10, -5 }, { 30, 10 }); });
    auto inQuarter = [](const Points& points, bool upperRight) {
        for (const auto& [x, y] : points) {
            if ((x >= 10 && y <= 10) != upperRight && !(x == 10 || y == 10))
                return false;
        }
        return !points.empty();
    };
    EXPECT_TRUE(inQuarter(quarter.inked(), true));
    EXPECT_FALSE(rest.inked().contains({ 17, 3 }));
    EXPECT_TRUE(rest.at(0, 10) == Ink || rest.at(1, 10) == Ink);
    EXPECT_TRUE(rest.at(10, 20) == Ink || rest.at(10, 19) == Ink);
    for (int y = 0; y < 30; ++y)
        EXPECT_EQ(rest.at(21, y), White) << y; // nothing beyond the box's far edge
}

TEST(PaintSurface, RegionsLeaveOutTheirRightAndBottomEdge)
{
    const QRegion square = PaintSurface::polygonRegion({ { 0, 0 }, { 10, 0 }, { 10, 10 }, { 0, 10 } });
    EXPECT_TRUE(square.contains(QPoint(0, 0)));
    EXPECT_TRUE(square.contains(QPoint(9, 9)));
    EXPECT_FALSE(square.contains(QPoint(10, 5)));
    EXPECT_FALSE(square.contains(QPoint(5, 10)));

    const QRegion circle = PaintSurface::ellipticRegion({ 0, 0 }, { 41, 41 });
    EXPECT_TRUE(circle.contains(QPoint(20, 0)));
    EXPECT_TRUE(circle.contains(QPoint(20, 40)));
    EXPECT_FALSE(circle.contains(QPoint(20, 41)));
    EXPECT_FALSE(circle.contains(QPoint(0, 0)));
    EXPECT_FALSE(circle.contains(QPoint(40, 40)));
}

TEST(PaintSurface, GradientRunsFromVertexZerosColourAtItsEdgeWhicheverWayTheVerticesLie)
{
    // Vertical from (0, 30) to (40, 0): vertex 0's colour along the bottom, vertex 1's at the top.
    auto canvas = Drawn([](PaintSurface& s) { s.gradientFill({ 0, 30, 0x000000 }, { 40, 0, 0x0000FF }, true); });
    EXPECT_EQ(canvas.at(5, 0), 0x0000FFu);
    EXPECT_EQ(canvas.at(39, 0), 0x0000FFu);
    EXPECT_LE(canvas.at(5, 29), 0x000009u);
    EXPECT_LT(canvas.at(5, 20), canvas.at(5, 10));

    // A fill reaching far past the image draws only the image, with the colours its rows have there.
    canvas = Drawn([](PaintSurface& s) {
        s.gradientFill({ -1000000000000LL, 0, 0x000000 }, { 1000000000040LL, 30, 0xFF0000 }, false);
    });
    EXPECT_EQ(canvas.at(0, 0), 0x7F0000u);
    EXPECT_EQ(canvas.at(39, 29), 0x7F0000u);
}

TEST(PaintSurface, PixelsOffTheImageReadAsNothingAndAreNotWritten)
{
    Canvas canvas;
    PaintSurface surface(canvas.image, QFont());
    surface.setPixel(3, 4, 0x123456);
    EXPECT_EQ(surface.pixel(3, 4), 0x123456u);
    for (auto [x, y] : { std::pair<std::int64_t, std::int64_t> { -1, 0 }, { 0, -1 }, { 40, 0 }, { 0, 30 },
             { INT64_MAX, INT64_MIN } }) {
        surface.setPixel(x, y, 0);
        EXPECT_FALSE(surface.pixel(x, y).has_value());
    }
}

// The widest run of blank columns between the first and the last inked one of a word.
int WidestGap(const char* face, const char* word, double ratio)
{
    QImage image = PaintSurface::Canvas(QSize(60, 20), ratio);
    QFont font(QString::fromLatin1(face));
    font.setPointSizeF(8.25);
    PaintSurface surface(image, font);
    surface.clear(White);
    surface.setDrawColor(0);
    surface.textOut(2, 2, QString::fromLatin1(word));
    std::vector<bool> inked(static_cast<std::size_t>(image.width()), false);
    for (int x = 0; x < image.width(); ++x) {
        for (int y = 0; y < image.height(); ++y)
            inked[static_cast<std::size_t>(x)] = inked[static_cast<std::size_t>(x)] || image.pixel(x, y) != qRgb(255, 255, 255);
    }
    const auto first = std::find(inked.begin(), inked.end(), true);
    const auto last = std::find(inked.rbegin(), inked.rend(), true).base();
    int gap = 0;
    int widestGap = 0;
    for (auto it = first; it < last; ++it) {
        gap = *it ? 0 : gap + 1;
        widestGap = std::max(widestGap, gap);
    }
    return widestGap;
}

TEST(PaintSurface, UnsmoothedTextKeepsItsLettersEvenlySpaced)
{
    // At this size the serif face's unhinted advances round into a gap after the S and
    // letters run together after it ("S tart").
    EXPECT_LE(WidestGap("Times New Roman", "Start", 1), 1);
    // On a screen of twice the pixels, advances kept from the smaller size open gaps
    // inside words that the smaller size does not have ("Brow ser").
    for (const char* face : { "Times New Roman", "Tahoma" }) {
        for (const char* word : { "Start", "Browser", "Player", "Music" }) {
            EXPECT_LE(WidestGap(face, word, 2), 2 * WidestGap(face, word, 1) + 1) << face << " " << word;
        }
    }
}

// On a screen of twice the pixels, fills, lines and outlines keep their pixels, each
// twice as large, while text is drawn at the screen's resolution, twice as high, and a
// picture covers twice its size.
TEST(PaintSurface, OnTwiceThePixelsFiguresKeepTheirPixelsAndTextIsDrawnAtTheScreensResolution)
{
    const QSize size(60, 40);
    const QRgb ink = qRgb(255, 0, 255);
    QImage picture(4, 3, QImage::Format_RGB32);
    picture.fill(qRgb(0, 128, 0));
    auto drawn = [&](double ratio, bool figures) {
        QImage image = PaintSurface::Canvas(size, ratio);
        EXPECT_EQ(image.size(), size * static_cast<int>(ratio));
        PaintSurface surface(image, QFont(QStringLiteral("DejaVu Sans"), 10));
        EXPECT_EQ(QSize(surface.width(), surface.height()), size);
        surface.clear(White);
        surface.setDrawColor(0xFF00FF);
        if (figures) {
            surface.gradientFill({ 0, 0, 0x0000FF }, { 30, 40, 0xFF0000 }, true);
            surface.line({ 2, 3 }, { 55, 31 });
            surface.roundRect(5, 5, 50, 35, 9, 9);
            surface.arc({ 10, 8 }, { 40, 30 }, { 40, 8 }, { 10, 30 });
            surface.setPixel(57, 38, 0x00FF00);
            EXPECT_EQ(surface.pixel(57, 38), std::optional<OvColor>(0x00FF00));
        } else {
            surface.textOut(4, 2, QStringLiteral("Hg"));
            surface.drawImage(40, 30, picture);
        }
        return image;
    };
    const QImage figures = drawn(1, true);
    EXPECT_EQ(drawn(2, true), figures.scaled(size * 2));

    const QImage text = drawn(1, false);
    const QImage doubled = drawn(2, false);
    const ovtest::Ink glyphs = ovtest::InkOf(text, ink);
    const ovtest::Ink sharp = ovtest::InkOf(doubled, ink);
    ASSERT_GT(glyphs.pixels, 10);
    // Hinting fits the glyphs to the pixel grid at each size: twice the size is about twice the pixels.
    EXPECT_NEAR(sharp.height(), 2 * glyphs.height(), glyphs.height() / 4);
    EXPECT_FALSE(sharp.onlyWholeBlocks) << "the text was drawn at the control's size and blown up";
    EXPECT_EQ(ovtest::InkOf(text, qRgb(0, 128, 0)).pixels, 12);
    EXPECT_EQ(ovtest::InkOf(doubled, qRgb(0, 128, 0)).pixels, 48);
}
