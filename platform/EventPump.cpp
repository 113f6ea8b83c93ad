// The replaceable event pump.
#include "platform/EventPump.h"

#include <optional>
#include <thread>
#include <utility>

namespace platform {

namespace {

    // A plain namespace variable: the engine asks for the pump after every character it
    // counts, and a function-local static would test its guard on every ask.
    std::function<void()> installedPump;
    std::function<void()> installedWait;
    // Set while a long step's ask runs the pump.
    bool askAfterLongStep = false;

} // namespace

void PumpEvents(AskAfter work)
{
    if (!installedPump)
        return;
    askAfterLongStep = work == AskAfter::LongStep;
    installedPump();
    askAfterLongStep = false;
}

std::function<void()> SetEventPump(std::function<void()> pump) { return std::exchange(installedPump, std::move(pump)); }

void WaitForEvents()
{
    if (installedWait) {
        installedWait();
        return;
    }
    PumpEvents();
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
}

std::function<void()> SetEventWait(std::function<void()> wait) { return std::exchange(installedWait, std::move(wait)); }

std::function<void()> ThrottledPump(std::function<void()> pump, std::chrono::microseconds interval)
{
    using Clock = std::chrono::steady_clock;
    // Reading the clock costs more than most callers' work between two asks, so it is
    // read only every few asks.
    constexpr unsigned AsksPerClockRead = 32;
    return [pump = std::move(pump), interval, asks = 0u, last = std::optional<Clock::time_point> {}]() mutable {
        if (++asks % AsksPerClockRead != 1 && !askAfterLongStep)
            return;
        const auto now = Clock::now();
        if (last && now - *last < interval)
            return;
        last = now;
        pump();
    };
}

} // namespace platform
