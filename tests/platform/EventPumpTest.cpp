// The throttled pump: the window system's pump runs at the first ask and then at most
// once per interval.
#include "platform/EventPump.h"

#include <gtest/gtest.h>

#include <thread>

TEST(ThrottledPump, RunsAtTheFirstAskThenAtMostOncePerInterval)
{
    int runs = 0;
    auto pump = platform::ThrottledPump([&] { ++runs; }, std::chrono::hours(1));
    for (int i = 0; i < 10000; ++i)
        pump();
    EXPECT_EQ(runs, 1);
}

TEST(ThrottledPump, RunsAgainOnceTheIntervalHasPassed)
{
    int runs = 0;
    auto pump = platform::ThrottledPump([&] { ++runs; }, std::chrono::milliseconds(1));
    pump();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    // The clock is looked at only every few asks, so a burst of asks reaches it.
    for (int i = 0; i < 64; ++i)
        pump();
    EXPECT_EQ(runs, 2);
}
