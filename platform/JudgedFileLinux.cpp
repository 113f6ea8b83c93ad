// Judged files from the descriptors their checks read.
#include "platform/JudgedFile.h"

#include <climits>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

    constexpr std::int64_t NsPerSecond = 1'000'000'000;

    // For example, tv_sec 2 and tv_nsec 5 give 2000000005.
    std::int64_t nanoseconds(const timespec& time) { return time.tv_sec * NsPerSecond + time.tv_nsec; }

    // The kernel's name for the file open on a descriptor. A file whose name was removed
    // has none that leads to it.
    std::optional<std::string> pathOfDescriptor(int fd)
    {
        const std::string link = "/proc/self/fd/" + std::to_string(fd);
        std::string path(PATH_MAX, '\0');
        for (;;) {
            // readlink neither adds a NUL nor reports truncation, so a length that fills the
            // buffer may be cut short: the buffer is doubled, for example from PATH_MAX to twice
            // that, and read again.
            const auto length = ::readlink(link.c_str(), path.data(), path.size());
            if (length < 0)
                return std::nullopt;
            if (static_cast<std::size_t>(length) < path.size()) {
                path.resize(static_cast<std::size_t>(length));
                break;
            }
            path.resize(path.size() * 2);
        }
        // Descriptors of things with no path, such as pipes, have targets that do not start with
        // '/'.
        if (!path.starts_with('/'))
            return std::nullopt;
        struct stat opened { };
        struct stat named { };
        // The name must still lead to the opened file, compared without following a link. A
        // removed or renamed file fails this check.
        if (::fstat(fd, &opened) != 0 || ::lstat(path.c_str(), &named) != 0 || opened.st_dev != named.st_dev
            || opened.st_ino != named.st_ino)
            return std::nullopt;
        return path;
    }

} // namespace

std::optional<FileStamp> StampOfDescriptor(int fd)
{
    struct stat info { };
    // Only a regular file gets a stamp.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode))
        return std::nullopt;
    return StampOfStat(info);
}

bool DescriptorFileRemoved(int fd)
{
    struct stat info { };
    // When fstat fails, the result is false.
    return ::fstat(fd, &info) == 0 && info.st_nlink == 0;
}

FileStamp StampOfStat(const struct stat& info)
{
    return FileStamp { { static_cast<std::uint64_t>(info.st_dev), static_cast<std::uint64_t>(info.st_ino) },
        static_cast<std::uint64_t>(info.st_size), nanoseconds(info.st_mtim), nanoseconds(info.st_ctim) };
}

std::optional<JudgedFile> JudgedFileOfDescriptor(int fd)
{
    const auto stamp = StampOfDescriptor(fd);
    return stamp ? JudgedFileOfDescriptor(fd, *stamp) : std::nullopt;
}

std::optional<JudgedFile> JudgedFileOfDescriptor(int fd, const FileStamp& stamp)
{
    // The path is looked up now and paired with the earlier stamp; the stamp is not checked
    // against it.
    auto path = pathOfDescriptor(fd);
    if (!path)
        return std::nullopt;
    return JudgedFile { std::move(*path), stamp };
}

} // namespace platform
