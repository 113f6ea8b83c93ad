#pragma once
// A monotonic clock cheap enough to read after every entry a walk takes. It advances in
// ticks of the kernel's timer, a few milliseconds apart, instead of to the nanosecond:
// plenty for spacing out work measured in milliseconds, at a fraction of the cost.
#include <chrono>

namespace platform {

struct CoarseClock {
    using duration = std::chrono::nanoseconds;
    using rep = duration::rep;
    using period = duration::period;
    using time_point = std::chrono::time_point<CoarseClock>;
    static constexpr bool is_steady = true;

    static time_point now() noexcept;
    // The length of one tick. A reading lags the time by up to a tick, and by a few on a
    // virtual machine whose processors are all busy.
    static duration resolution() noexcept;
};

} // namespace platform
