// Regular files opened through their O_PATH node and its entry in /proc.
#include "platform/RegularFile.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace platform {

int ReopenNode(int node, int flags)
{
    // Built in place: a scan reopens every file it judges.
    char path[32];
    std::snprintf(path, sizeof path, "/proc/self/fd/%d", node);
    return ::open(path, flags | O_CLOEXEC | O_NOCTTY);
}

RegularFileOpen OpenRegularFile(int folder, const char* name, int lookupFlags, int flags)
{
    RegularFileOpen opened;
    const int node = ::openat(folder, name, O_PATH | O_CLOEXEC | lookupFlags);
    if (node < 0) {
        opened.error = errno;
        return opened;
    }
    if (::fstat(node, &opened.info) != 0) {
        opened.error = errno;
    } else if (S_ISREG(opened.info.st_mode)) {
        opened.fd = ReopenNode(node, flags);
        opened.error = opened.fd < 0 ? errno : 0;
    }
    ::close(node);
    return opened;
}

} // namespace platform
