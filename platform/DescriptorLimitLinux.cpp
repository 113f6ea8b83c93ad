// The process's limit on open descriptors, through the resource limits.
#include "platform/DescriptorLimit.h"

#include <algorithm>
#include <climits>
#include <sys/resource.h>

namespace platform {

void RaiseDescriptorLimit()
{
    rlimit limit {};
    if (::getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == limit.rlim_max)
        return;
    limit.rlim_cur = limit.rlim_max;
    // An unlimited hard limit is no count the kernel takes; the soft limit then stays.
    ::setrlimit(RLIMIT_NOFILE, &limit);
}

int DescriptorLimit()
{
    rlimit limit {};
    if (::getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY)
        return INT_MAX;
    return static_cast<int>(std::min<rlim_t>(limit.rlim_cur, INT_MAX));
}

} // namespace platform
