// Judged files reached again without following links.
#include "platform/JudgedEntry.h"

#include "platform/Attributes.h"
#include "platform/FileHandles.h"
#include "platform/RegularFile.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace platform {

namespace {

    EntryStep beforeUnlink;

    std::error_code lastError() { return { errno, std::generic_category() }; }

    // The folder of an absolute path, each component opened below the one before and
    // none of them a link; -1 with errno set otherwise.
    int openFolderWithoutLinks(std::string_view folder)
    {
        int fd = ::open("/", O_PATH | O_DIRECTORY | O_CLOEXEC);
        std::size_t start = 0;
        while (fd >= 0 && start < folder.size()) {
            const auto end = std::min(folder.find('/', start), folder.size());
            const std::string part(folder.substr(start, end - start));
            start = end + 1;
            if (part.empty())
                continue;
            int next = -1;
            if (part == "." || part == "..")
                errno = EINVAL;
            else
                next = ::openat(fd, part.c_str(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
            struct stat info { };
            if (next >= 0 && (::fstat(next, &info) != 0 || !S_ISDIR(info.st_mode))) {
                ::close(next);
                next = -1;
                errno = ENOTDIR;
            }
            const int error = errno;
            ::close(fd);
            errno = error;
            fd = next;
        }
        return fd;
    }

    JudgedEntry::State stateOfFailedOpen(const std::error_code& error)
    {
        if (error == std::errc::no_such_file_or_directory)
            return JudgedEntry::State::Gone;
        // A link where a folder or the file was, or a file where a folder was.
        if (error == std::errc::too_many_symbolic_link_levels || error == std::errc::not_a_directory)
            return JudgedEntry::State::Changed;
        return JudgedEntry::State::Unreachable;
    }

    bool sameFile(const struct stat& info, const FileStamp& stamp)
    {
        return S_ISREG(info.st_mode) && static_cast<std::uint64_t>(info.st_dev) == stamp.identity.device
            && static_cast<std::uint64_t>(info.st_ino) == stamp.identity.inode
            && static_cast<std::uint64_t>(info.st_size) == stamp.size
            && info.st_mtim.tv_sec * 1'000'000'000 + info.st_mtim.tv_nsec == stamp.modifiedNs;
    }

} // namespace

JudgedEntry::JudgedEntry(const JudgedFile& file)
    : m_file(file)
{
    const auto slash = file.path.rfind('/');
    if (slash == std::string::npos || !file.path.starts_with('/')) {
        m_folderError = std::make_error_code(std::errc::invalid_argument);
        return;
    }
    m_name = file.path.substr(slash + 1);
    m_folder = openFolderWithoutLinks(std::string_view(file.path).substr(0, slash));
    if (m_folder < 0)
        m_folderError = lastError();
}

JudgedEntry::~JudgedEntry()
{
    if (m_folder >= 0)
        ::close(m_folder);
}

int JudgedEntry::openEntry(State& state)
{
    m_error = m_folderError;
    if (m_folder < 0) {
        state = stateOfFailedOpen(m_folderError);
        return -1;
    }
    const int fd = ::openat(m_folder, m_name.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        m_error = lastError();
        state = stateOfFailedOpen(m_error);
        return -1;
    }
    // Opened as a path, a link is opened itself, and is no regular file.
    const auto stamp = StampOfDescriptor(fd);
    if (!stamp || *stamp != m_file.stamp) {
        ::close(fd);
        state = State::Changed;
        return -1;
    }
    state = State::Same;
    return fd;
}

JudgedEntry::State JudgedEntry::check()
{
    State state = State::Same;
    const int fd = openEntry(state);
    if (fd >= 0)
        ::close(fd);
    return state;
}

int JudgedEntry::openForRead(State& state)
{
    // The entry is opened for reading only once it is known to be the judged file: a FIFO or
    // a device in its place is never opened.
    const int node = openEntry(state);
    if (node < 0)
        return -1;
    const int fd = ReopenNode(node, O_RDONLY);
    if (fd < 0) {
        m_error = lastError();
        state = stateOfFailedOpen(m_error);
    }
    ::close(node);
    return fd;
}

JudgedEntry::Removal JudgedEntry::remove()
{
    State state = State::Same;
    const int fd = openEntry(state);
    if (fd < 0)
        return state == State::Unreachable ? Removal::Failed : Removal::Changed;
    // Through the descriptor's own entry in /proc the calls reach this file, never a name.
    // Whether the file went is told by the unlink below, not by its attributes.
    (void)SetAttributesOfLinuxPath("/proc/self/fd/" + std::to_string(fd), 0);
    if (beforeUnlink)
        beforeUnlink();
    Removal removal = Removal::Removed;
    struct stat named { };
    if (::fstatat(m_folder, m_name.c_str(), &named, AT_SYMLINK_NOFOLLOW) != 0 || !sameFile(named, m_file.stamp)) {
        removal = Removal::Changed;
    } else if (!OpenHandlesAllowDelete(m_file.stamp.identity)) {
        m_error = make_error_code(OpenRefusal::SharingViolation);
        removal = Removal::Failed;
    } else if (::unlinkat(m_folder, m_name.c_str(), 0) != 0) {
        m_error = lastError();
        removal = Removal::Failed;
    } else {
        // Counted on the judged file itself once this name is gone: the names that remain.
        struct stat left { };
        m_otherNames = ::fstat(fd, &left) == 0 ? static_cast<std::uint64_t>(left.st_nlink) : 0;
    }
    ::close(fd);
    return removal;
}

EntryStep SetBeforeUnlinkStep(EntryStep step) { return std::exchange(beforeUnlink, std::move(step)); }

} // namespace platform
