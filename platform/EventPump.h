#pragma once
// Lets pending window events run. The engine has no window system of its own; the program
// installs its event loop's pump at start-up, and until then a pump does nothing.
#include <functional>

namespace platform {

void PumpEvents();
void SetEventPump(std::function<void()> pump);

} // namespace platform
