// The working folder on Linux: mkdtemp below the runtime folder or the temporary folder,
// removed by the process that made it when it exits. Each holds a lock file that its
// process keeps locked; a folder whose lock is free belongs to a run that ended without
// removing it (killed), and the next start removes it.
#include "platform/WorkingFolder.h"

#include "platform/ScopedDescriptor.h"
#include "platform/XdgFolders.h"

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <string_view>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace platform {

namespace {

    constexpr std::string_view FolderPrefix = "orvalis-";
    constexpr std::size_t FolderNameSize = FolderPrefix.size() + 6; // mkdtemp's six letters

    struct Folder {
        std::filesystem::path path;
        pid_t owner = 0;
        std::uint64_t issued = 0;
        int lock = -1;
    };

    // The lock is taken before its file holds anything: a lock file that is free and not
    // empty was left by a process that ended, never by one still setting its folder up.
    int lockFolder(const std::filesystem::path& path)
    {
        const ScopedDescriptor folder(::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
        if (!folder)
            return -1;
        int lock
            = ::openat(folder.get(), WorkingFolderLockName, O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (lock >= 0 && (::flock(lock, LOCK_EX) != 0 || ::write(lock, "1", 1) != 1)) {
            ::close(lock);
            lock = -1;
        }
        return lock;
    }

    // Whether the folder of that name in the parent is a working folder of this user's
    // whose run has ended.
    bool leftBehind(int parentFd, const std::string& name)
    {
        const ScopedDescriptor folder(
            ::openat(parentFd, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
        struct stat info { };
        if (!folder || ::fstat(folder.get(), &info) != 0 || info.st_uid != ::geteuid())
            return false;
        const ScopedDescriptor lock(
            ::openat(folder.get(), WorkingFolderLockName, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
        return lock && ::flock(lock.get(), LOCK_EX | LOCK_NB) == 0 && ::fstat(lock.get(), &info) == 0
            && S_ISREG(info.st_mode) && info.st_size > 0;
    }

    void removeLeftBehind(const std::filesystem::path& parent, const std::filesystem::path& own)
    {
        const ScopedDescriptor parentFolder(::open(parent.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        if (!parentFolder)
            return;
        std::error_code ec;
        for (const auto& entry : std::filesystem::directory_iterator(parent, ec)) {
            const std::string name = entry.path().filename().string();
            if (name.size() != FolderNameSize || !name.starts_with(FolderPrefix) || entry.path() == own)
                continue;
            if (leftBehind(parentFolder.get(), name))
                std::filesystem::remove_all(entry.path(), ec);
        }
    }

    Folder& folder()
    {
        static Folder instance;
        return instance;
    }

    // The runtime folder is the user's own and lives in memory; when it is not named, is not
    // private, or cannot take the folder, the temporary folders are tried.
    std::error_code make(Folder& into)
    {
        std::vector<std::filesystem::path> parents = TemporaryFolders();
        if (auto runtime = PrivateRuntimeFolder())
            parents.insert(parents.begin(), std::move(*runtime));
        std::error_code error;
        for (const auto& parent : parents) {
            std::string pattern = (parent / FolderPrefix).string() + "XXXXXX";
            if (!::mkdtemp(pattern.data())) {
                error = std::error_code(errno, std::generic_category());
                continue;
            }
            // A forked child's copy of its parent's lock is the parent's to keep.
            if (into.lock >= 0)
                ::close(into.lock);
            into.path = pattern;
            into.owner = ::getpid();
            into.lock = lockFolder(into.path);
            std::atexit(RemoveWorkingFolder);
            removeLeftBehind(parent, into.path);
            return {};
        }
        return error;
    }

} // namespace

std::error_code OpenWorkingFolder()
{
    // A forked child makes a folder of its own rather than share its parent's.
    Folder& made = folder();
    return made.path.empty() || made.owner != ::getpid() ? make(made) : std::error_code();
}

WorkingFile NewWorkingFile(std::string_view name)
{
    if (const std::error_code error = OpenWorkingFolder())
        return { {}, error };
    Folder& made = folder();
    std::string file = std::to_string(++made.issued);
    file += '-';
    file += name;
    return { (made.path / file).string(), {} };
}

// A child forked without a new program runs the exit handlers too; only the process that
// made the folder removes it.
void RemoveWorkingFolder()
{
    Folder& made = folder();
    if (made.path.empty() || made.owner != ::getpid())
        return;
    std::error_code ignored;
    std::filesystem::remove_all(made.path, ignored);
    made.path.clear();
    if (made.lock >= 0)
        ::close(made.lock);
    made.lock = -1;
}

} // namespace platform
