// Whole-file replacement through a temporary file in the target's folder and a rename.
#include "platform/ReplaceFile.h"

#include <cerrno>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

    // The umask can be read only by setting it, so it is set to 0 and put back at once. With umask
    // 022 this gives 0644.
    mode_t newFileMode()
    {
        const mode_t mask = umask(0);
        umask(mask);
        return 0666 & ~mask;
    }

    bool writeAll(int fd, std::string_view bytes)
    {
        // A short write continues with the rest, and a write interrupted by a signal is retried.
        while (!bytes.empty()) {
            const ssize_t written = ::write(fd, bytes.data(), bytes.size());
            if (written < 0) {
                if (errno == EINTR)
                    continue;
                return false;
            }
            bytes.remove_prefix(static_cast<std::size_t>(written));
        }
        return true;
    }

}

bool ReplaceFile(const std::filesystem::path& target, std::string_view bytes, std::optional<std::filesystem::perms> mode)
{
    mode_t bits = 0;
    struct stat existing { };
    if (mode)
        bits = static_cast<mode_t>(*mode) & 07777;
    else if (::stat(target.c_str(), &existing) == 0)
        bits = existing.st_mode & 07777;
    else
        bits = newFileMode();

    // One name per process beside the target; a link planted there is not followed.
    std::string temporary = target.string() + ".tmp" + std::to_string(::getpid());
    // The file is made 0600 and gets its final bits only after the bytes are in. O_TRUNC empties
    // any file already under this name.
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    // The data is flushed before the rename, so the target's name never points at bytes held only
    // in memory.
    const bool written = writeAll(fd, bytes) && ::fchmod(fd, bits) == 0 && ::fsync(fd) == 0;
    const bool closed = ::close(fd) == 0;
    // On any failure the temporary file is removed and the target is left as it was.
    if (!written || !closed || ::rename(temporary.c_str(), target.c_str()) != 0) {
        ::unlink(temporary.c_str());
        return false;
    }
    return true;
}

} // namespace platform
