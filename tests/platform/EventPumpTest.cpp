// The throttled pump: the window system's pump runs at the first ask and then at most
// once per interval, at the first ask once the interval has passed.
#include "platform/CoarseClock.h"
#include "platform/EventPump.h"

#include <gtest/gtest.h>

#include <algorithm>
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
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(1);
    while (runs < 2 && std::chrono::steady_clock::now() < giveUp) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        pump();
    }
    EXPECT_EQ(runs, 2);
}

// Asks that each follow a step of two milliseconds or more, as the look at the running
// processes asks after each process's maps: the pump runs at the first ask once the
// interval has passed, as its clock sees it, so no more asks come between two runs than
// such steps fit in the interval and the ticks by which that clock may lag (a few; eight
// leave room). A slower machine only makes them fewer.
TEST(ThrottledPump, AsksAfterLongStepsRunItOnceTheIntervalHasPassed)
{
    using Clock = std::chrono::steady_clock;
    constexpr auto Interval = std::chrono::milliseconds(5);
    constexpr auto Step = std::chrono::milliseconds(2);
    int asks = 0;
    int runs = 0;
    int mostAsksBetweenRuns = 0;
    int asksAtLastRun = 0;
    auto pump = platform::ThrottledPump(
        [&] {
            ++runs;
            mostAsksBetweenRuns = std::max(mostAsksBetweenRuns, asks - asksAtLastRun);
            asksAtLastRun = asks;
        },
        Interval);
    for (; asks < 150; ++asks) {
        const auto stepEnd = Clock::now() + Step;
        while (Clock::now() < stepEnd) {
        }
        pump();
    }
    EXPECT_GT(runs, 1);
    EXPECT_LE(mostAsksBetweenRuns, (Interval + 8 * platform::CoarseClock::resolution()) / Step + 1);
}
