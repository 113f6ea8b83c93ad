// The replaceable event pump.
#include "platform/EventPump.h"

namespace platform {

namespace {

    std::function<void()>& installedPump()
    {
        static std::function<void()> pump;
        return pump;
    }

} // namespace

void PumpEvents()
{
    if (const auto& pump = installedPump())
        pump();
}

void SetEventPump(std::function<void()> pump) { installedPump() = std::move(pump); }

} // namespace platform
