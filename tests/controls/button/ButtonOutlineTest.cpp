// The outline plan as data: the rectangle's figures at a worked size, the pens the
// colour table picks for each shape, style and state, and values outside the shapes.
#include "controls/button/ButtonOutline.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace {

// Entry is the pen Inputs puts in entryPen; every expected pen list below begins with it, so the
// first stroke always takes the entry pen.
constexpr OvColor Entry = 0x00ABCDEF;
constexpr OvColor Sys16 = 0x80000010, Sys20 = 0x80000014, Sys21 = 0x80000015;
constexpr OvColor Focus = 13750737;

// Builds the 75 x 23 rectangle input that the first test traces. The colour-table test overrides
// its shape, style and size, and fields not set here keep the OutlineInputs defaults.
OutlineInputs Inputs(EnumButtonStyle style)
{
    OutlineInputs in;
    in.shape = EnumButtonShape::Rectangle;
    in.style = style;
    in.width = 75;
    in.height = 23;
    in.entryPen = Entry;
    return in;
}

// Flattens a plan into its stroke pens in draw order, so a case can compare the sequence of pens
// without restating every figure.
std::vector<OvColor> Pens(const OutlinePlan& plan)
{
    std::vector<OvColor> pens;
    for (const auto& stroke : plan.strokes)
        pens.push_back(stroke.pen);
    return pens;
}

// Wraps a point list as a Path figure, the only figure kind the first test expects in its strokes.
OutlineFigure Path(std::vector<SurfacePoint> points) { return { OutlineFigure::Kind::Path, std::move(points) }; }

} // namespace

// Worked example: the outline runs from (0,0) to (width-1, height-1), which is (74,22). The focus
// figure is inset four pixels on each side, so it runs from (4,4) to (70,18).
TEST(ButtonOutline, RectangleAtSeventyFiveByTwentyThree)
{
    auto in = Inputs(EnumButtonStyle::Custom);
    in.focusRect = in.focused = true;
    const OutlinePlan plan = ButtonOutline::Plan(in);
    // A plain rectangle needs no region, so the plan carries Kind::None.
    EXPECT_EQ(plan.region.kind, OutlineRegion::Kind::None);
    ASSERT_EQ(plan.strokes.size(), 2u);
    EXPECT_EQ(
        plan.strokes[0], (OutlineStroke { Entry, { Path({ { 0, 0 }, { 0, 22 }, { 74, 22 }, { 74, 0 }, { 0, 0 } }) } }));
    EXPECT_EQ(
        plan.strokes[1], (OutlineStroke { Focus, { Path({ { 4, 4 }, { 4, 18 }, { 70, 18 }, { 70, 4 }, { 4, 4 } }) } }));
    EXPECT_TRUE(plan.focusFigureDrawn);
}

TEST(ButtonOutline, ColourTablePicksThePensOfStyleAndState)
{
    using S = EnumButtonStyle;
    // One table row. The style is a raw number so that -1 reaches the out-of-range path; pens is
    // the expected pen order and focusFigure tells whether the focus figure is drawn.
    struct Case {
        std::int32_t style;
        bool pressed, hovering, focused, enabled;
        std::vector<OvColor> pens;
        bool focusFigure;
    };
    // These are the five pens style 6 adds when hovering (glow) or when focused at rest
    // (focusSet); focusSet[0] is checked again in the FocusRect-off pass.
    const std::vector<OvColor> glow = { 1088220, 3257072, 9492215, 13562879, 9231359 };
    const std::vector<OvColor> focusSet = { 14257497, 14854529, 15782325, 16242621, 16771022 };
    // Appends tail to a copy of head, giving Entry followed by one five-pen set.
    auto with = [](std::vector<OvColor> head, const std::vector<OvColor>& tail) {
        head.insert(head.end(), tail.begin(), tail.end());
        return head;
    };
    const Case cases[] = {
        { 0, false, false, false, true, { Entry }, false },
        { 0, false, false, true, true, { Entry, Focus }, true },
        { 1, true, false, false, true, { Entry, Sys21, Sys16 }, false },
        { 1, false, true, true, true, { Entry, Sys16, Sys20, Focus }, true },
        { 2, true, false, false, true, { Entry, Sys21 }, false },
        { 2, false, false, false, true, { Entry, Sys20 }, false },
        { 3, true, false, false, true, { Entry, Sys21 }, false },
        { 3, false, true, false, true, { Entry, Sys20 }, false },
        { 3, false, false, true, true, { Entry, Focus }, true },
        { 4, true, true, true, true, { Entry, Sys16, Sys20 }, false },
        { 4, false, false, false, true, { Entry, Sys16, Sys20 }, false },
        { 4, false, false, true, false, { Entry }, false },
        { 5, true, true, true, true, { Entry, Focus }, true },
        { 6, true, false, true, true, { Entry, Sys20 }, false },
        { 6, false, true, true, true, with({ Entry }, glow), false },
        { 6, false, false, true, true, with({ Entry }, focusSet), false },
        { 6, false, false, false, true, { Entry }, false },
        { 7, true, false, true, true, { Entry, 13611123 }, false },
        { 7, false, true, false, true, { Entry, 16777215 }, false },
        { 7, false, false, true, true, { Entry, 16777215, 16698372 }, false },
        { 8, true, true, true, true, { Entry, Focus }, true },
        { 9, true, true, true, true, { Entry, Focus }, true },
        { -1, false, false, false, true, { Entry }, false },
    };
    // Shapes 0 to 11 run against every row, so the pen choice must follow style and state alone.
    // The only exception is the shape 8 swap below.
    for (std::int32_t shape = 0; shape <= 11; ++shape) {
        for (const auto& c : cases) {
            auto in = Inputs(S { c.style });
            in.shape = EnumButtonShape { shape };
            // A square side of 61, the same for every shape.
            in.width = in.height = 61;
            in.pressed = c.pressed;
            in.hovering = c.hovering;
            // FocusRect is on for the first plan and cleared further down, so the same inputs are
            // checked both with and without it.
            in.focusRect = true;
            in.focused = c.focused;
            in.enabled = c.enabled;
            auto pens = c.pens;
            // The upward arrow lays its raised light before its shadow.
            if (shape == 8 && c.style == 1 && !c.pressed)
                std::swap(pens[1], pens[2]);
            const auto plan = ButtonOutline::Plan(in);
            // Builds the failure message only when a check fails, naming the shape and the case,
            // since the loop runs 12 shapes by 23 rows.
            const auto where = [&] {
                return testing::Message() << "shape " << shape << " style " << c.style << " pressed " << c.pressed
                                          << " hovering " << c.hovering << " focused " << c.focused << " enabled "
                                          << c.enabled;
            };
            EXPECT_EQ(Pens(plan), pens) << where();
            EXPECT_EQ(plan.focusFigureDrawn, c.focusFigure) << where();
            // Every pen the table picks has something of the shape to draw.
            for (const auto& stroke : plan.strokes)
                EXPECT_FALSE(stroke.figures.empty()) << where() << " pen " << stroke.pen;
            // Without FocusRect nothing of the focus is drawn, in any style.
            in.focusRect = false;
            const auto unfocused = Pens(ButtonOutline::Plan(in));
            // Three pens are counted here: Focus, style 7's focused pen and style 6's first focus
            // pen. None of them may appear once FocusRect is off.
            for (OvColor focusPen : { Focus, OvColor { 16698372 }, focusSet[0] })
                EXPECT_EQ(std::count(unfocused.begin(), unfocused.end(), focusPen), 0) << where();
        }
    }
}

TEST(ButtonOutline, ValuesOutsideTheShapesDrawNothingAndTakeAwayTheRegion)
{
    // Values just past the last shape, a negative value and both int32 extremes. Each must yield a
    // default-constructed plan, even with focus on.
    for (std::int32_t shape : { 12, -1, INT32_MIN, INT32_MAX }) {
        auto in = Inputs(EnumButtonStyle::Visual);
        in.shape = EnumButtonShape { shape };
        in.focusRect = in.focused = true;
        EXPECT_EQ(ButtonOutline::Plan(in), OutlinePlan {}) << shape;
    }
}
