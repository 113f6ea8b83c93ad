// Opening a listed file and reading its first bytes, the same on the walk's thread and on
// the read-ahead's.
#include "platform/PreparedFile.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace platform {

std::size_t ReadFully(int fd, std::int64_t offset, std::span<std::uint8_t> into, std::error_code& error)
{
    std::size_t done = 0;
    while (done < into.size()) {
        const auto got = ::pread(fd, into.data() + done, into.size() - done, static_cast<off_t>(offset + done));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            error = std::error_code(errno, std::generic_category());
            break;
        }
        if (got == 0)
            break;
        done += static_cast<std::size_t>(got);
    }
    return done;
}

void OpenInFolder(int folder, const char* name, PreparedFile& into)
{
    into.fd = ::openat(folder, name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    into.openErrno = into.fd < 0 ? errno : 0;
    into.statErrno = into.fd >= 0 && ::fstat(into.fd, &into.info) != 0 ? errno : 0;
}

} // namespace platform
