// The replaceable event pump.
#include "platform/EventPump.h"

#include "platform/CoarseClock.h"

#include <optional>
#include <thread>
#include <utility>

namespace platform {

namespace {

    // A plain namespace variable: the engine asks for the pump after every character it
    // counts, and a function-local static would test its guard on every ask.
    std::function<void()> installedPump;
    std::function<void()> installedWait;

} // namespace

void PumpEvents()
{
    if (installedPump)
        installedPump();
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
    // The clock is read at every ask: only it tells a long step before an ask (a process's
    // maps read, a file fixed) from the usual short one, and skipping asks unread would let
    // the window wait for every long step among them. The coarse clock costs some ten
    // nanoseconds, the shortest step between two asks hundreds.
    return [pump = std::move(pump), interval, last = std::optional<CoarseClock::time_point> {}]() mutable {
        const auto now = CoarseClock::now();
        if (last && now - *last < interval)
            return;
        last = now;
        pump();
    };
}

} // namespace platform
