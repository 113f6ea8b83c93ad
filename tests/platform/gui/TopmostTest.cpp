// The always-on-top band keeps a window where it was.
#include "platform/gui/Topmost.h"

#include <QApplication>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

TEST(Topmost, SetsAndClearsTheHintWithoutMovingOrHiding)
{
    QWidget window;
    window.setGeometry(40, 50, 300, 200);
    window.show();
    QApplication::processEvents();
    const QRect place = window.geometry();

    platform::SetTopMost(window, -1);
    EXPECT_TRUE(window.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(window.geometry(), place);

    platform::SetTopMost(window, 0);
    EXPECT_FALSE(window.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_EQ(window.geometry(), place);
}

TEST(Topmost, LeavesAHiddenWindowHiddenAndForTheWindowManagerToPlace)
{
    QWidget window;
    platform::SetTopMost(window, 1);
    EXPECT_TRUE(window.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_FALSE(window.isVisible());
    // A place given here would put the client area at the screen's corner, its title
    // bar above the screen.
    EXPECT_FALSE(window.testAttribute(Qt::WA_Moved));
}

} // namespace
