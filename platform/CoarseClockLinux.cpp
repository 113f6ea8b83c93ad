// The coarse clock from the kernel's tick-granular monotonic clock, read without a system call.
#include "platform/CoarseClock.h"

#include <time.h>

namespace platform {

namespace {

    CoarseClock::duration durationOf(const timespec& time)
    {
        return std::chrono::seconds(time.tv_sec) + std::chrono::nanoseconds(time.tv_nsec);
    }

} // namespace

CoarseClock::time_point CoarseClock::now() noexcept
{
    timespec time {};
    ::clock_gettime(CLOCK_MONOTONIC_COARSE, &time);
    return time_point(durationOf(time));
}

CoarseClock::duration CoarseClock::resolution() noexcept
{
    timespec tick {};
    ::clock_getres(CLOCK_MONOTONIC_COARSE, &tick);
    return durationOf(tick);
}

} // namespace platform
