// The eleven cut shapes: their geometry at worked sizes, the mirror images the arrows
// are of one another, the window region of painted buttons as shapes and sizes
// change, and the diamond's own marks and pixel pass.
#include "controls/button/Button.h"
#include "controls/button/ButtonOutline.h"
#include "tests/controls/button/ButtonTestSupport.h"

#include <QApplication>
#include <QMouseEvent>
#include <gtest/gtest.h>
#include <optional>
#include <set>

using namespace buttontest;

namespace {

// Pen colour FocusedPlan passes in as the plan's entry pen.
constexpr OvColor Entry = 0x00ABCDEF;
// The colour the focus figure is drawn in; FocusPixels keeps only pixels of exactly this value.
constexpr OvColor FocusGrey = 13750737;
constexpr OvColor Black = 0;

using Points = std::vector<SurfacePoint>;
using Kind = OutlineFigure::Kind;

// Shape values as integers for EnumButtonShape { ... }. RoundedRectangle is 1 and each later name
// counts up by one, so DownArrow is 11; Rectangle comes from the enumeration itself.
enum Shape : std::int32_t {
    RoundedRectangle = 1,
    Round,
    Diamond,
    TopTriangle,
    LeftTriangle,
    RightTriangle,
    DownTriangle,
    TopArrow,
    LeftArrow,
    RightArrow,
    DownArrow,
};

// A focused Custom plan: the edge first, the grey focus figure last.
OutlinePlan FocusedPlan(std::int32_t shape, std::int64_t w, std::int64_t h)
{
    OutlineInputs in;
    in.shape = EnumButtonShape { shape };
    in.style = EnumButtonStyle::Custom;
    in.focusRect = in.focused = true;
    in.transparentFace = true;
    in.width = w;
    in.height = h;
    in.entryPen = Entry;
    return ButtonOutline::Plan(in);
}

// Edge and FocusFigure return references into the plan, so the plan must outlive them. A temporary
// plan works only within one full expression, as in the diamond check at the end of the geometry
// test.
const OutlineFigures& Edge(const OutlinePlan& plan) { return plan.strokes.front().figures; }
const OutlineFigures& FocusFigure(const OutlinePlan& plan) { return plan.strokes.back().figures; }

// Each point of a list or set moved by the map, in the same order.
template <class Container> Container Mapped(const Container& points, auto map)
{
    // Inserting at end() appends for a vector. For a std::set the result is re-sorted and
    // coinciding points merge, so the pixel tests compare sets rather than sequences.
    Container out;
    for (const auto& p : points)
        out.insert(out.end(), map(p));
    return out;
}

} // namespace

// Points in failure messages as (x,y).
void PrintTo(const SurfacePoint& p, std::ostream* os);
// gtest calls a PrintTo overload for the type when it prints a failing comparison, so points show
// as (x,y) instead of raw bytes.
void PrintTo(const SurfacePoint& p, std::ostream* os) { *os << "(" << p.x << "," << p.y << ")"; }

// Each row gives a focused Custom plan for one shape and size, with the region, first edge figure
// and first focus figure it must hold; a nullopt skips that figure. The region runs to the full
// size, while figures use last-pixel coordinates: at 80 x 30 the region corner is (80, 30), the
// edge corner (79, 29), and the focus figure sits 4 pixels in.
TEST(ButtonShapes, GeometryAtTheWorkedSizes)
{
    struct Case {
        std::int32_t shape;
        std::int64_t w, h;
        OutlineRegion region;
        std::optional<OutlineFigure> edge;
        std::optional<OutlineFigure> focus;
    };
    const auto region = [](OutlineRegion::Kind kind, Points p) { return OutlineRegion { kind, std::move(p) }; };
    const auto polygon = [&](Points p) { return region(OutlineRegion::Kind::Polygon, std::move(p)); };
    // Path figures repeat their first point at the end, as the diamond's (0, 20) and the top
    // triangle's (20, 1) show. Polygon figures close without repeating it.
    const Case cases[] = {
        { RoundedRectangle, 80, 30, region(OutlineRegion::Kind::RoundRect, { { 0, 0 }, { 80, 30 }, { 15, 15 } }),
            OutlineFigure { Kind::RoundRect, { { 0, 0 }, { 79, 29 }, { 16, 16 } } },
            OutlineFigure { Kind::RoundRect, { { 4, 4 }, { 75, 25 }, { 15, 15 } } } },
        { Round, 41, 41, region(OutlineRegion::Kind::Ellipse, { { 0, 0 }, { 41, 41 } }),
            OutlineFigure { Kind::RoundRect, { { 1, 1 }, { 39, 39 }, { 39, 39 } } },
            OutlineFigure { Kind::RoundRect, { { 4, 4 }, { 36, 36 }, { 36, 36 } } } },
        { Diamond, 41, 41, polygon({ { 41, 20 }, { 20, 0 }, { 0, 20 }, { 20, 41 } }),
            OutlineFigure { Kind::Path, { { 0, 20 }, { 20, 40 }, { 40, 20 }, { 20, 0 }, { 0, 20 } } },
            OutlineFigure { Kind::Polygon, { { 35, 20 }, { 20, 5 }, { 5, 20 }, { 20, 35 } } } },
        { TopTriangle, 40, 40, polygon({ { 0, 40 }, { 20, 0 }, { 40, 40 } }),
            OutlineFigure { Kind::Path, { { 20, 1 }, { 1, 39 }, { 38, 39 }, { 20, 1 } } },
            OutlineFigure { Kind::Polygon, { { 7, 35 }, { 20, 9 }, { 32, 35 } } } },
        { DownTriangle, 40, 40, polygon({ { 0, 1 }, { 20, 40 }, { 40, 1 } }),
            OutlineFigure { Kind::Path, { { 20, 39 }, { 39, 1 }, { 1, 1 }, { 20, 39 } } },
            OutlineFigure { Kind::Polygon, { { 6, 4 }, { 20, 30 }, { 32, 4 } } } },
        { TopArrow, 60, 60, polygon({ { 30, 0 }, { 0, 40 }, { 20, 40 }, { 20, 60 }, { 40, 60 }, { 40, 40 }, { 60, 40 } }),
            OutlineFigure { Kind::Path,
                { { 30, 1 }, { 1, 39 }, { 20, 39 }, { 20, 59 }, { 39, 59 }, { 39, 39 }, { 59, 39 }, { 30, 1 } } },
            OutlineFigure { Kind::Polygon,
                { { 30, 6 }, { 9, 35 }, { 24, 35 }, { 24, 55 }, { 35, 55 }, { 35, 35 }, { 50, 35 } } } },
        { DownArrow, 60, 60, polygon({ { 30, 60 }, { 0, 20 }, { 20, 20 }, { 20, 0 }, { 40, 0 }, { 40, 20 }, { 60, 20 } }),
            std::nullopt,
            OutlineFigure { Kind::Polygon,
                { { 30, 53 }, { 9, 24 }, { 24, 24 }, { 24, 4 }, { 35, 4 }, { 35, 24 }, { 50, 24 } } } },
        { LeftArrow, 60, 60, polygon({ { 0, 30 }, { 40, 0 }, { 40, 20 }, { 60, 20 }, { 60, 40 }, { 40, 40 }, { 40, 60 } }),
            std::nullopt, std::nullopt },
        { RightArrow, 60, 60,
            polygon({ { 60, 30 }, { 20, 0 }, { 20, 20 }, { 0, 20 }, { 0, 40 }, { 20, 40 }, { 20, 60 } }), std::nullopt,
            std::nullopt },
        // At the least size the upward arrow's focus shaft collapses to a line.
        { TopArrow, 25, 25, polygon({ { 12, 0 }, { 0, 17 }, { 8, 17 }, { 8, 25 }, { 17, 25 }, { 17, 17 }, { 25, 17 } }),
            std::nullopt,
            OutlineFigure { Kind::Polygon,
                { { 12, 6 }, { 9, 12 }, { 12, 12 }, { 12, 20 }, { 12, 20 }, { 12, 12 }, { 15, 12 } } } },
        // Odd sizes round halves to even: 61 / 2 gives 30, 63 / 2 gives 32, 61 / 1.5 gives 41.
        { TopArrow, 61, 61, polygon({ { 30, 0 }, { 0, 41 }, { 20, 41 }, { 20, 61 }, { 41, 61 }, { 41, 41 }, { 61, 41 } }),
            std::nullopt, std::nullopt },
        { TopArrow, 63, 63, polygon({ { 32, 0 }, { 0, 42 }, { 21, 42 }, { 21, 63 }, { 42, 63 }, { 42, 42 }, { 63, 42 } }),
            std::nullopt, std::nullopt },
    };
    // At 25 the arrow's shaft runs from 8 to 17, since 25 / 3 = 8.33 rounds to 8 and 25 - 8 = 17,
    // and the head's base row 25 / 1.5 = 16.67 rounds to 17. The 60 square gives 20, 40 and 40.
    for (const auto& c : cases) {
        const OutlinePlan plan = FocusedPlan(c.shape, c.w, c.h);
        EXPECT_EQ(plan.region, c.region) << "shape " << c.shape << " at " << c.w;
        if (c.edge) {
            ASSERT_FALSE(Edge(plan).empty());
            EXPECT_EQ(Edge(plan).front(), *c.edge) << "shape " << c.shape << " at " << c.w;
        }
        // A plan with a focus row must report that it drew the focus figure before its last stroke
        // is read.
        if (c.focus) {
            ASSERT_TRUE(plan.focusFigureDrawn);
            EXPECT_EQ(FocusFigure(plan).front(), *c.focus) << "shape " << c.shape << " at " << c.w;
        }
    }
    // The diamond's pass runs over columns 2 to 39 and from row 1 on every second row.
    EXPECT_EQ(FocusFigure(FocusedPlan(Diamond, 41, 41)).back(),
        (OutlineFigure { Kind::PenPixelPass, { { 2, 1 }, { 39, 40 } } }));
}

// A 41 x 41 round plan in Visual style, not focused, must have exactly three strokes. The middle
// one starts with the shadow arc inside (1, 1) to (38, 38).
TEST(ButtonShapes, TheRoundShadowArcStartsAtAThirdOfTheWidth)
{
    OutlineInputs in;
    in.shape = EnumButtonShape::Round;
    in.style = EnumButtonStyle::Visual;
    in.width = in.height = 41;
    const OutlinePlan plan = ButtonOutline::Plan(in);
    ASSERT_EQ(plan.strokes.size(), 3u);
    // 41 / 3 rounds to 14 and 41 / 2 = 20.5 to 20.
    EXPECT_EQ(plan.strokes[1].figures.front(),
        (OutlineFigure { Kind::Arc, { { 1, 1 }, { 38, 38 }, { 14, 20 }, { 38, 1 } } }));
}

// For every size from 25 to 120, square and as n x (145 - n) (25 gives 25 x 120, 120 gives 120 x
// 25), each arrow's region and focus figure must equal another arrow's, mapped point for point in
// the same order.
TEST(ButtonShapes, ArrowRegionsAndFocusFiguresAreMirrorImages)
{
    for (std::int64_t n = 25; n <= 120; ++n) {
        // Square as the painter makes them, and once with the sides apart to tell W from H.
        for (const auto& size : { std::pair { n, n }, std::pair { n, 145 - n } }) {
            // Plain copies: lambdas below capture them, which Clang 14 refuses for structured bindings.
            const std::int64_t w = size.first, h = size.second;
            const auto top = FocusedPlan(TopArrow, w, h), down = FocusedPlan(DownArrow, w, h);
            const auto left = FocusedPlan(LeftArrow, w, h), right = FocusedPlan(RightArrow, w, h);
            // The left arrow is the upward one with width and height swapped and then its points
            // transposed, so it is compared with a top arrow of h x w.
            const auto topTurned = FocusedPlan(TopArrow, h, w);
            const auto swap = [](SurfacePoint p) { return SurfacePoint { p.y, p.x }; };
            // Region points run to the full size, so the vertical mirror is y -> h - y.
            EXPECT_EQ(down.region.points,
                Mapped(top.region.points, [h](SurfacePoint p) { return SurfacePoint { p.x, h - p.y }; }))
                << w << "x" << h;
            EXPECT_EQ(left.region.points, Mapped(topTurned.region.points, swap)) << w << "x" << h;
            EXPECT_EQ(right.region.points,
                Mapped(left.region.points, [w](SurfacePoint p) { return SurfacePoint { w - p.x, p.y }; }))
                << w << "x" << h;
            const Points& topFocus = FocusFigure(top).front().points;
            // Focus points are pixel coordinates, so their mirrors use h - 1 - y and w - 1 - x
            // instead.
            EXPECT_EQ(FocusFigure(down).front().points,
                Mapped(topFocus, [h](SurfacePoint p) { return SurfacePoint { p.x, h - 1 - p.y }; }))
                << w << "x" << h;
            EXPECT_EQ(FocusFigure(left).front().points, Mapped(FocusFigure(topTurned).front().points, swap))
                << w << "x" << h;
            EXPECT_EQ(FocusFigure(right).front().points,
                Mapped(FocusFigure(left).front().points, [w](SurfacePoint p) { return SurfacePoint { w - 1 - p.x, p.y }; }))
                << w << "x" << h;
        }
    }
}

namespace {

using Pixels = std::set<std::pair<int, int>>;

// The pixels of the grey focus figure alone, drawn by the executor on a clear surface.
Pixels FocusPixels(std::int32_t shape, int side)
{
    OutlinePlan plan = FocusedPlan(shape, side, side);
    // Every stroke but the last is erased, so only the grey focus figure reaches the white image.
    // The executor then draws it with default properties, state and painter memory.
    plan.strokes.erase(plan.strokes.begin(), plan.strokes.end() - 1);
    QImage image(side, side, QImage::Format_RGB32);
    image.fill(Qt::white);
    PaintSurface surface(image, QFont());
    ButtonProperties properties;
    ButtonState state;
    PainterMemory memory;
    ButtonPaintContext context { surface, properties, state, memory, true, side, side, 0 };
    ButtonOutline::Execute(plan, context);
    Pixels pixels;
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            if (PixelAt(image, x, y) == FocusGrey)
                pixels.insert({ x, y });
        }
    }
    return pixels;
}

} // namespace

// This compares drawn pixels, not plan points. At each side n from 25 to 120, the down arrow is
// the top one flipped by y -> n - 1 - y, the left is its transpose, and the right is the left
// flipped by x -> n - 1 - x.
TEST(ButtonShapes, ArrowFocusFiguresArePixelImagesOfOneAnother)
{
    for (int n = 25; n <= 120; ++n) {
        const Pixels top = FocusPixels(TopArrow, n), left = FocusPixels(LeftArrow, n);
        // An empty top set would let every comparison pass on empty sets, so it stops the test.
        ASSERT_FALSE(top.empty());
        EXPECT_EQ(FocusPixels(DownArrow, n), Mapped(top, [n](auto p) { return std::pair { p.first, n - 1 - p.second }; }))
            << n;
        EXPECT_EQ(left, Mapped(top, [](auto p) { return std::pair { p.second, p.first }; })) << n;
        EXPECT_EQ(FocusPixels(RightArrow, n), Mapped(left, [n](auto p) { return std::pair { n - 1 - p.first, p.second }; }))
            << n;
    }
}

TEST(ButtonShapes, PaintedButtonsAreCutToTheirShape)
{
    struct Case {
        std::int32_t shape;
        // Points of an n x n button (taking a, b for n/3 and 2n/3 rounded) inside and outside.
        std::vector<std::pair<int, int>> (*outside)(int n, int a, int b);
    };
    using P = std::vector<std::pair<int, int>>;
    const Case cases[] = {
        { Round, [](int n, int, int) { return P { { 0, 0 }, { n - 1, 0 }, { 0, n - 1 }, { n - 1, n - 1 } }; } },
        { Diamond, [](int n, int, int) { return P { { 0, 0 }, { n - 1, 0 }, { 0, n - 1 }, { n - 1, n - 1 }, { 5, 5 } }; } },
        { TopTriangle, [](int n, int, int) { return P { { 0, 0 }, { n - 1, 0 }, { 3, n / 2 } }; } },
        { LeftTriangle, [](int n, int, int) { return P { { 0, 0 }, { 0, n - 1 }, { n / 2, 3 } }; } },
        { RightTriangle, [](int n, int, int) { return P { { n - 1, 0 }, { n - 1, n - 1 }, { n / 2, 3 } }; } },
        { DownTriangle, [](int n, int, int) { return P { { n / 2, 0 }, { 1, 0 }, { 0, n - 1 }, { n - 1, n - 1 } }; } },
        // Beside the shaft, on both sides of it, near its end.
        { TopArrow,
            [](int n, int a, int b) {
                // For the upward arrow at 25 the shaft spans columns 8 to 17. That puts (6, 22)
                // left of it and (18, 22) right of it, both outside near its end.
                return P { { 0, 0 }, { n - 1, 0 }, { 0, n - 1 }, { n - 1, n - 1 }, { a - 2, n - 3 }, { b + 1, n - 3 } };
            } },
        { DownArrow,
            [](int n, int a, int b) {
                return P { { 0, 0 }, { n - 1, 0 }, { 0, n - 1 }, { n - 1, n - 1 }, { a - 2, 2 }, { b + 1, 2 } };
            } },
        { LeftArrow,
            [](int n, int a, int b) {
                return P { { 0, 0 }, { n - 1, 0 }, { 0, n - 1 }, { n - 1, n - 1 }, { n - 3, a - 2 }, { n - 3, b + 1 } };
            } },
        { RightArrow,
            [](int n, int a, int b) {
                return P { { 0, 0 }, { n - 1, 0 }, { 0, n - 1 }, { n - 1, n - 1 }, { 2, a - 2 }, { 2, b + 1 } };
            } },
    };
    for (const int n : { 25, 60, 61, 120 }) {
        // a is n / 3 rounded, with a remainder of 2 rounding up, and b is its complement. 25 gives
        // 8 and 17, 61 gives 20 and 41, 60 gives 20 and 40, and 120 gives 40 and 80.
        const int a = n / 3 + (n % 3 == 2 ? 1 : 0), b = n - a;
        for (const auto& c : cases) {
            Button button;
            // The button is shown and sized before the shape is set, so the mask comes from a
            // painted n x n button, and setting the shape must leave the size alone.
            ShowAt(button, n, n);
            button.setButtonShape(EnumButtonShape { c.shape });
            const QRegion mask = button.mask();
            ASSERT_EQ(button.size(), QSize(n, n));
            EXPECT_TRUE(mask.contains(QPoint(n / 2, n / 2))) << "shape " << c.shape << " at " << n;
            for (const auto& [x, y] : c.outside(n, a, b))
                EXPECT_FALSE(mask.contains(QPoint(x, y))) << "shape " << c.shape << " at " << n << ": " << x << "," << y;
        }
    }
    // The rounded rectangle keeps its sides and cuts its corners, at any proportion.
    Button rounded;
    ShowAt(rounded, 80, 30);
    rounded.setButtonShape(EnumButtonShape::RoundedRectangle);
    ASSERT_EQ(rounded.size(), QSize(80, 30));
    for (const auto& [x, y] : { std::pair { 40, 0 }, { 0, 15 }, { 79, 15 }, { 40, 29 }, { 40, 15 } })
        EXPECT_TRUE(rounded.mask().contains(QPoint(x, y))) << x << "," << y;
    for (const auto& [x, y] : { std::pair { 0, 0 }, { 79, 0 }, { 0, 29 }, { 79, 29 } })
        EXPECT_FALSE(rounded.mask().contains(QPoint(x, y))) << x << "," << y;
}

TEST(ButtonShapes, TheRegionFollowsShapeAndSizeAndARectangleIsNotCut)
{
    Button button;
    ShowAt(button, 40, 40);
    button.setButtonShape(EnumButtonShape::Round);
    // The round region is exactly the ellipse filling the widget, and after a resize to 60 x 60 it
    // is rebuilt at the new size.
    EXPECT_EQ(button.mask(), QRegion(0, 0, 40, 40, QRegion::Ellipse));
    button.resize(60, 60);
    EXPECT_EQ(button.mask(), QRegion(0, 0, 60, 60, QRegion::Ellipse));
    button.setButtonShape(EnumButtonShape::Diamond);
    EXPECT_TRUE(button.mask().contains(QPoint(30, 30)));
    EXPECT_FALSE(button.mask().contains(QPoint(5, 5)));
    // (30, 1) lies just below the top corner of the 60-pixel diamond and is inside. (5, 5), near
    // the corner of the box, is cut.
    EXPECT_TRUE(button.mask().contains(QPoint(30, 1)));
    button.setButtonShape(EnumButtonShape::Rectangle);
    // An empty mask is the rectangle's region: the button is no longer cut at all.
    EXPECT_TRUE(button.mask().isEmpty());
    // A press in what used to be a cut corner now belongs to the button.
    QSignalSpy clicks(&button, &Button::Click);
    for (auto type : { QEvent::MouseButtonPress, QEvent::MouseButtonRelease }) {
        // The press carries LeftButton both as the changed button and as held; the release carries
        // it as changed with none held, as Qt reports real events. (1, 1) lay outside the round
        // and diamond regions.
        QMouseEvent event(type, QPointF(1, 1), button.mapToGlobal(QPointF(1, 1)), Qt::LeftButton,
            type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(&button, &event);
    }
    EXPECT_EQ(clicks.count(), 1);
}

namespace {

// A Custom diamond of 41 x 41 with a single-colour face and a border that no other
// figure uses.
void MakeDiamond(Button& button, EnumButtonStyle style, EnumButtonStyleColors face)
{
    ShowAt(button, 41, 41);
    button.setCaption(QString());
    button.setButtonShape(EnumButtonShape::Diamond);
    button.setButtonStyle(style);
    button.setButtonStyleColors(face);
    button.setBackColor(Rgb(200, 40, 40));
    button.setBackColorPressed(Rgb(200, 40, 40));
    button.setBackColorHover(Rgb(200, 40, 40));
    button.setBorderColor(Rgb(0, 0, 200));
}

// Events land at (20, 20), the centre of the 41 x 41 diamond. A move carries no button, a press
// holds the left one and a release lets it go.
void Send(Button& button, QEvent::Type type)
{
    const QPointF at(20, 20);
    QMouseEvent event(type, at, button.mapToGlobal(at), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
        type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&button, &event);
}

// Sends FocusIn straight to the button; the tests read the focused repaint that follows.
void Focus(Button& button)
{
    QFocusEvent in(QEvent::FocusIn);
    QApplication::sendEvent(&button, &in);
}

} // namespace

// The edge's top corner is (20, 0). Just below it, (20, 1) takes the edge colour on a
// single-colour face but not on a transparent one.
TEST(ButtonShapes, ASolidDiamondMarksThePixelBelowItsTopCornerInTheEdgeColour)
{
    Button solid, seeThrough;
    MakeDiamond(solid, EnumButtonStyle::Custom, EnumButtonStyleColors::SingleColor);
    MakeDiamond(seeThrough, EnumButtonStyle::Custom, EnumButtonStyleColors::Transparent);
    EXPECT_EQ(PixelAt(solid, 20, 1), Rgb(0, 0, 200));
    EXPECT_NE(PixelAt(seeThrough, 20, 1), Rgb(0, 0, 200));
    // The edge itself is the same in both.
    EXPECT_EQ(PixelAt(seeThrough, 20, 0), Rgb(0, 0, 200));
}

TEST(ButtonShapes, WinXpDiamondLeavesThePixelBelowItsTopCornerBlack)
{
    enum class State { Rest, Hover, Pressed, Focused };
    // Hover is a move over the centre, and pressed is a move then a press, so a pressed button is
    // hovered too; focused involves no move.
    for (const auto state : { State::Rest, State::Hover, State::Pressed, State::Focused }) {
        Button button;
        // See-through, so the edge colour (black in WinXp) does not mark the pixel first.
        MakeDiamond(button, EnumButtonStyle::WinXp, EnumButtonStyleColors::Transparent);
        if (state != State::Rest && state != State::Focused)
            Send(button, QEvent::MouseMove);
        if (state == State::Pressed)
            Send(button, QEvent::MouseButtonPress);
        if (state == State::Focused)
            Focus(button);
        // Only the resting state leaves (20, 1) other than black; hover, press and focus each
        // blacken it.
        const bool marked = state != State::Rest;
        EXPECT_EQ(PixelAt(button, 20, 1) == Black, marked) << static_cast<int>(state);
    }
}

TEST(ButtonShapes, TheDiamondsPassBlackensTheFocusGreyOnEveryOddRow)
{
    // A face of the focus grey itself: the pass takes the face's pixels with the figure's.
    Button diamond;
    MakeDiamond(diamond, EnumButtonStyle::Custom, EnumButtonStyleColors::SingleColor);
    diamond.setBackColor(FocusGrey);
    diamond.setBackColorHover(FocusGrey);
    diamond.setBackColorPressed(FocusGrey);
    Focus(diamond);
    const QImage& image = diamond.image();
    // Twenty odd rows of 38 columns each must hold no focus grey at all.
    for (int y = 1; y <= 39; y += 2) {
        for (int x = 2; x <= 39; ++x)
            EXPECT_NE(PixelAt(image, x, y), FocusGrey) << x << "," << y;
    }
    // Outside its columns, and on the even rows off the painter's own dots, grey stays.
    for (const auto& [x, y] : { std::pair { 1, 1 }, { 40, 1 }, { 40, 39 }, { 3, 2 }, { 9, 10 }, { 35, 38 } })
        EXPECT_EQ(PixelAt(image, x, y), FocusGrey) << x << "," << y;
    // Without the focus there is no pass.
    QFocusEvent out(QEvent::FocusOut);
    QApplication::sendEvent(&diamond, &out);
    // After FocusOut the repaint has no pass, so (9, 9), an odd row inside the pass's columns, is
    // grey again.
    EXPECT_EQ(PixelAt(diamond, 9, 9), FocusGrey);
    // A round button of the same face keeps the odd-row pixels off the painter's dots.
    Button round;
    MakeDiamond(round, EnumButtonStyle::Custom, EnumButtonStyleColors::SingleColor);
    round.setButtonShape(EnumButtonShape::Round);
    round.setBackColor(FocusGrey);
    Focus(round);
    // (20, 9) is an odd row inside the pass's columns. A round button keeping its grey there shows
    // the pass belongs to the diamond alone.
    EXPECT_EQ(PixelAt(round, 20, 9), FocusGrey);
}
