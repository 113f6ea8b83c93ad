// A window fitted into a part of the screen, with its frame: made smaller where it is
// larger than the part, moved in where it sticks out, and left alone where it fits.
#include "platform/gui/ScreenPlacement.h"

#include <gtest/gtest.h>

namespace {

TEST(ScreenPlacement, AFittedFrameLiesInsideTheArea)
{
    // Below a 33-pixel bar on a 960 x 540 screen.
    const QRect area(0, 33, 960, 507);
    struct Case {
        const char* name;
        QRect outer;
        QRect fitted;
    };
    const Case cases[] = {
        { "fits, stays", QRect(100, 100, 300, 200), QRect(100, 100, 300, 200) },
        { "taller than the area", QRect(0, 0, 798, 608), QRect(0, 33, 798, 507) },
        { "over the right and bottom edges", QRect(900, 500, 300, 200), QRect(660, 340, 300, 200) },
        { "left of and above the area", QRect(-20, 10, 300, 200), QRect(0, 33, 300, 200) },
        { "larger both ways", QRect(-5, -5, 2000, 2000), area },
    };
    for (const Case& c : cases) {
        const QRect fitted = platform::FittedFrame(area, c.outer);
        EXPECT_EQ(fitted, c.fitted) << c.name << ": " << fitted.x() << "," << fitted.y() << " " << fitted.width() << "x"
                                    << fitted.height();
        EXPECT_TRUE(area.contains(fitted)) << c.name;
    }
}

} // namespace
