#pragma once
// Lets pending window events run. The engine has no window system of its own; the program
// installs its event loop's pump at start-up, and until then a pump does nothing.
#include <chrono>
#include <functional>

namespace platform {

void PumpEvents();
// Returns the pump it replaces.
std::function<void()> SetEventPump(std::function<void()> pump);

// Lets window events run, waiting for the next one when none is pending: for a caller
// that has nothing to do until an event changes its state, such as a paused walk. Until
// a wait is installed, the pump runs and the thread sleeps a few milliseconds, so even
// then the caller does not keep a processor busy.
void WaitForEvents();
// Returns the wait it replaces.
std::function<void()> SetEventWait(std::function<void()> wait);

// Wraps a pump so that it runs at most once per interval, however often it is asked, and
// at the first ask once the interval has passed, however long the work before that ask.
// The walks and the script check ask after every entry and every character; running the
// window system's pump that often would cost more than the scan itself, while a pump
// every few milliseconds already keeps the windows responsive. The interval is measured
// with the coarse clock, so it may stretch by a few of its ticks.
std::function<void()> ThrottledPump(std::function<void()> pump, std::chrono::microseconds interval);
// The interval of the window's own pump.
inline constexpr std::chrono::milliseconds WindowPumpInterval { 5 };

} // namespace platform
