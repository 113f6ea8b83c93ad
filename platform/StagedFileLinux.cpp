// Staged files on Linux, in a folder held open: an unnamed file (O_TMPFILE) linked in when
// complete, else a temporary name made exclusively and recorded for the next start; fsync,
// renameat2 relative to the folder and a synced folder.
#include "platform/StagedFile.h"

#include "platform/FileReplacement.h"
#include "platform/FolderHandle.h"
#include "platform/PathMapping.h"
#include "platform/ScopedDescriptor.h"
#include "platform/XdgFolders.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <random>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace platform {

namespace {

    std::atomic<bool> alwaysNamed { false };
    SyncFault syncFault;

    std::error_code lastError() { return std::error_code(errno, std::generic_category()); }

    mode_t defaultFileMode()
    {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        return 0666 & ~mask;
    }

    std::string randomSuffix()
    {
        static thread_local std::mt19937_64 generator { std::random_device {}() };
        static constexpr char Letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
        std::string suffix(6, 'x');
        for (char& letter : suffix)
            letter = Letters[generator() % (sizeof(Letters) - 1)];
        return suffix;
    }

    // Records of temporary names: one link per name, called after the program and its
    // process, pointing at the temporary file.
    std::filesystem::path recordFolder() { return XdgDataHome() / "orvalis" / "staged"; }
    std::string recordPrefix() { return std::string(program_invocation_short_name) + "-"; }

    // The absolute path of a folder held open, for the record a later start reads.
    std::string folderPath(int folderFd)
    {
        std::error_code ec;
        const auto path = std::filesystem::read_symlink("/proc/self/fd/" + std::to_string(folderFd), ec);
        return ec ? std::string() : path.string();
    }

    std::string descriptorPath(int fd) { return "/proc/self/fd/" + std::to_string(fd); }

    std::string recordTemporary(const std::string& temporary)
    {
        std::error_code ec;
        std::filesystem::create_directories(recordFolder(), ec);
        for (int attempt = 0; attempt < 8; ++attempt) {
            const auto record = recordFolder() / (recordPrefix() + std::to_string(::getpid()) + "-" + randomSuffix());
            if (::symlink(temporary.c_str(), record.c_str()) == 0)
                return record.string();
            if (errno != EEXIST)
                break;
        }
        return {};
    }

    bool processLives(pid_t id) { return ::kill(id, 0) == 0 || errno == EPERM; }

    std::error_code syncOpenFolder(int fd)
    {
        if (syncFault)
            return syncFault();
        return ::fsync(fd) == 0 ? std::error_code() : lastError();
    }

    class PlaceRefusalCategory final : public std::error_category {
    public:
        const char* name() const noexcept override { return "place refusal"; }
        std::string message(int value) const override
        {
            switch (static_cast<PlaceRefusal>(value)) {
            case PlaceRefusal::Link:
                return "a link stands at its name, and links are not followed";
            case PlaceRefusal::NotAFile:
                return "something other than a file stands at its name";
            }
            return "refused";
        }
    };

    // The entry under the name, not what a link there names.
    ReplacedEntry entryToReplace(int folder, const char* name)
    {
        struct stat info { };
        if (::fstatat(folder, name, &info, AT_SYMLINK_NOFOLLOW) != 0)
            return { errno == ENOENT ? std::error_code() : lastError(), std::nullopt };
        if (S_ISLNK(info.st_mode))
            return { make_error_code(PlaceRefusal::Link), std::nullopt };
        if (!S_ISREG(info.st_mode))
            return { make_error_code(PlaceRefusal::NotAFile), std::nullopt };
        return { {}, static_cast<std::filesystem::perms>(info.st_mode & 07777) };
    }

} // namespace

std::error_code make_error_code(PlaceRefusal refusal)
{
    static const PlaceRefusalCategory category;
    return { static_cast<int>(refusal), category };
}

ReplacedEntry EntryToReplace(const std::filesystem::path& target) { return entryToReplace(AT_FDCWD, target.c_str()); }

StagedFile::StagedFile(const std::string& winFolder, Access access)
{
    const auto folder = LinuxPathOf(winFolder);
    if (!folder) {
        m_error = std::make_error_code(std::errc::no_such_file_or_directory);
        return;
    }
    open(*folder, access);
}

StagedFile::StagedFile(const std::filesystem::path& folder, Access access) { open(folder, access); }

StagedFile::StagedFile(const FolderHandle& folder, Access access)
{
    if (folder.ok())
        m_folderFd = ::fcntl(folder.descriptor(), F_DUPFD_CLOEXEC, 0);
    else
        errno = EBADF;
    create(access);
}

void StagedFile::open(const std::filesystem::path& folder, Access access)
{
    m_folderFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    create(access);
}

void StagedFile::create(Access access)
{
    if (m_folderFd < 0) {
        m_error = lastError();
        return;
    }
    if (!alwaysNamed)
        m_fd = ::openat(m_folderFd, ".", O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    if (m_fd < 0 && !createNamed())
        return;
    // The mode the umask would have cut is set as asked.
    const mode_t mode = access == Access::OwnerOnly ? 0600 : defaultFileMode();
    if (::fchmod(m_fd, mode) != 0)
        m_error = lastError();
}

bool StagedFile::createNamed()
{
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string name = std::string(TempPrefix) + randomSuffix();
        recordName(name);
        m_fd = ::openat(m_folderFd, name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (m_fd >= 0) {
            m_temporary = name;
            return true;
        }
        const int openErrno = errno;
        forgetRecord();
        errno = openErrno;
        if (errno != EEXIST)
            break;
    }
    m_error = lastError();
    return false;
}

// The record is made before the name, so that a run killed right after taking the name
// leaves nothing that the next start does not know of.
void StagedFile::recordName(const std::string& name)
{
    if (const std::string folder = folderPath(m_folderFd); !folder.empty())
        m_leftoverRecord = recordTemporary(folder + "/" + name);
}

void StagedFile::forgetRecord()
{
    if (!m_leftoverRecord.empty())
        ::unlink(m_leftoverRecord.c_str());
    m_leftoverRecord.clear();
}

StagedFile::~StagedFile()
{
    if (m_fd >= 0)
        ::close(m_fd);
    if (!m_temporary.empty())
        ::unlinkat(m_folderFd, m_temporary.c_str(), 0);
    forgetRecord();
    if (m_folderFd >= 0)
        ::close(m_folderFd);
}

bool StagedFile::write(std::span<const std::uint8_t> bytes)
{
    while (ok() && !bytes.empty()) {
        const auto written = ::write(m_fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0) {
            m_error = written < 0 ? lastError() : std::make_error_code(std::errc::no_space_on_device);
            break;
        }
        bytes = bytes.subspan(static_cast<std::size_t>(written));
    }
    // The disk takes what is written piece by piece: each write waits for the pieces
    // before it and starts its own, so that the sync at the end of a large file, which
    // nothing can interrupt, has little left to wait for.
    if (ok())
        ::sync_file_range(m_fd, 0, 0, SYNC_FILE_RANGE_WAIT_BEFORE | SYNC_FILE_RANGE_WRITE);
    return ok();
}

bool StagedFile::setMode(std::filesystem::perms mode)
{
    if (ok() && ::fchmod(m_fd, static_cast<mode_t>(mode) & 07777) != 0)
        m_error = lastError();
    return ok();
}

bool StagedFile::sync()
{
    if (ok() && ::fsync(m_fd) != 0)
        m_error = lastError();
    return ok();
}

StagedFile::Placed StagedFile::placeNew(const std::string& name) { return placeNamed(name, false); }

StagedFile::Placed StagedFile::placeNamed(const std::string& name, bool replace)
{
    if (name.empty() || name.find('/') != std::string::npos || name == "." || name == "..") {
        m_error = std::make_error_code(std::errc::invalid_argument);
        return Placed::Failed;
    }
    return place(m_folderFd, name, replace);
}

StagedFile::Placed StagedFile::replaceEntry(const std::string& winTarget)
{
    const auto target = LinuxPathOf(winTarget);
    if (!target) {
        m_error = std::make_error_code(std::errc::invalid_argument);
        return Placed::Failed;
    }
    return place(AT_FDCWD, target->string(), true);
}

StagedFile::Placed StagedFile::replaceEntry(const std::filesystem::path& target)
{
    return place(AT_FDCWD, target.string(), true);
}

bool StagedFile::nameUnnamed()
{
    const std::string descriptor = descriptorPath(m_fd);
    for (int attempt = 0; attempt < 16; ++attempt) {
        const std::string name = std::string(TempPrefix) + randomSuffix();
        recordName(name);
        if (::linkat(AT_FDCWD, descriptor.c_str(), m_folderFd, name.c_str(), AT_SYMLINK_FOLLOW) == 0) {
            m_temporary = name;
            return true;
        }
        const int linkErrno = errno;
        forgetRecord();
        errno = linkErrno;
        if (errno != EEXIST)
            break;
    }
    m_error = lastError();
    return false;
}

StagedFile::Placed StagedFile::place(int targetFolder, const std::string& target, bool replace)
{
    if (!ok())
        return Placed::Failed;
    // What stands there now is looked at once more right before the rename, which replaces
    // an entry itself and never what a link names: a link put there in between is
    // replaced, and the file it names keeps its bytes.
    if (replace) {
        if (const auto refused = entryToReplace(targetFolder, target.c_str()).refused) {
            m_error = refused;
            return Placed::Failed;
        }
    }
    if (m_temporary.empty() && !replace) {
        // An unnamed file takes its name in one step, and never over another file.
        if (::linkat(AT_FDCWD, descriptorPath(m_fd).c_str(), targetFolder, target.c_str(), AT_SYMLINK_FOLLOW) == 0)
            return Placed::Done;
        if (errno == EEXIST)
            return Placed::Exists;
        m_error = lastError();
        return Placed::Failed;
    }
    // Renaming is the one step that replaces a file; an unnamed file is given a hidden
    // name for it, complete by now.
    if (m_temporary.empty() && !nameUnnamed())
        return Placed::Failed;
    const unsigned flags = replace ? 0 : RENAME_NOREPLACE;
    if (::renameat2(m_folderFd, m_temporary.c_str(), targetFolder, target.c_str(), flags) != 0) {
        if (errno == EEXIST)
            return Placed::Exists;
        m_error = lastError();
        return Placed::Failed;
    }
    m_temporary.clear();
    forgetRecord();
    return Placed::Done;
}

std::error_code SyncFolder(const FolderHandle& folder)
{
    if (!folder.ok())
        return folder.error() ? folder.error() : std::make_error_code(std::errc::bad_file_descriptor);
    return syncOpenFolder(folder.descriptor());
}

std::error_code SyncFolder(const std::filesystem::path& folder)
{
    const ScopedDescriptor opened(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!opened)
        return lastError();
    return syncOpenFolder(opened.get());
}

std::error_code SyncFolder(const std::string& winFolder)
{
    const auto folder = LinuxPathOf(winFolder);
    return folder ? SyncFolder(*folder) : RefusalOf(winFolder);
}

SyncFault SetSyncFault(SyncFault fault) { return std::exchange(syncFault, std::move(fault)); }

std::error_code ReplaceFile(
    const std::filesystem::path& target, std::string_view bytes, std::optional<std::filesystem::perms> mode)
{
    FileReplacement replacement(target);
    const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.data());
    if (replacement.write({ data, bytes.size() }) && replacement.commit(mode))
        return {};
    return replacement.error();
}

bool SetStagedFilesNamed(bool named) { return alwaysNamed.exchange(named); }

void RemoveLeftoverStagedFiles()
{
    std::error_code ec;
    const std::string prefix = recordPrefix();
    for (const auto& entry : std::filesystem::directory_iterator(recordFolder(), ec)) {
        const std::string name = entry.path().filename().string();
        if (!name.starts_with(prefix))
            continue;
        const auto id = std::atoi(name.c_str() + prefix.size());
        if (id <= 0 || id == ::getpid() || processLives(id))
            continue;
        const auto temporary = std::filesystem::read_symlink(entry.path(), ec);
        struct stat info { };
        if (!ec && temporary.filename().string().starts_with(StagedFile::TempPrefix)
            && ::lstat(temporary.c_str(), &info) == 0 && S_ISREG(info.st_mode))
            ::unlink(temporary.c_str());
        ::unlink(entry.path().c_str());
    }
}

} // namespace platform
