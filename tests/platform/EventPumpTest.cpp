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

// A fix pass asks once per file and once per piece of a file: those asks look at the clock
// at once, so the window answers within the interval however few asks there are.
TEST(ThrottledPump, AnAskAfterALongStepRunsItOnceTheIntervalHasPassed)
{
    int runs = 0;
    const auto previous = platform::SetEventPump(platform::ThrottledPump([&] { ++runs; }, std::chrono::milliseconds(1)));
    platform::PumpEvents(platform::AskAfter::LongStep);
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    platform::PumpEvents(platform::AskAfter::LongStep);
    platform::PumpEvents(platform::AskAfter::LongStep);
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    platform::PumpEvents();
    platform::SetEventPump(previous);
    EXPECT_EQ(runs, 2);
}
