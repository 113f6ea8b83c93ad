// Opening a listed file and reading its first bytes, the same on the walk's thread and on
// the read-ahead's.
#include "platform/PreparedFile.h"

#include "platform/RegularFile.h"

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

namespace {

    // Opening never waits on a FIFO, and never makes a terminal the process's own.
    RegularFileOpen openAndCheck(int folder, const char* name)
    {
        RegularFileOpen opened;
        opened.fd = ::openat(folder, name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        // A link is refused by O_NOFOLLOW, and is no regular file.
        if (opened.fd < 0) {
            opened.error = errno == ELOOP ? 0 : errno;
            return opened;
        }
        if (::fstat(opened.fd, &opened.info) != 0)
            opened.error = errno;
        if (opened.error || !S_ISREG(opened.info.st_mode)) {
            ::close(opened.fd);
            opened.fd = -1;
        }
        return opened;
    }

} // namespace

void OpenInFolder(int folder, const char* name, bool othersMayChange, PreparedFile& into)
{
    const RegularFileOpen opened
        = othersMayChange ? OpenRegularFile(folder, name, O_NOFOLLOW, O_RDONLY) : openAndCheck(folder, name);
    into.fd = opened.fd;
    into.error = opened.error;
    into.info = opened.info;
}

} // namespace platform
