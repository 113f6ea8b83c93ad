// Staged files on Linux: a temporary file made exclusively in a folder held open, fsync,
// and a rename relative to that folder.
#include "platform/StagedFile.h"

#include "platform/FolderHandle.h"
#include "platform/PathMapping.h"

#include <cerrno>
#include <fcntl.h>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

    std::error_code lastError() { return std::error_code(errno, std::generic_category()); }

    mode_t defaultFileMode()
    {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        return 0666 & ~mask;
    }

} // namespace

StagedFile::StagedFile(const std::string& winFolder, Access access)
{
    const auto folder = LinuxPathOf(winFolder);
    if (!folder) {
        m_error = std::make_error_code(std::errc::no_such_file_or_directory);
        return;
    }
    m_folderFd = ::open(folder->c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    create(access);
}

StagedFile::StagedFile(const FolderHandle& folder, Access access)
{
    if (folder.ok())
        m_folderFd = ::fcntl(folder.descriptor(), F_DUPFD_CLOEXEC, 0);
    else
        errno = EBADF;
    create(access);
}

void StagedFile::create(Access access)
{
    if (m_folderFd < 0) {
        m_error = lastError();
        return;
    }
    static constexpr std::string_view Letters = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    std::random_device device;
    std::uniform_int_distribution<std::size_t> pick(0, Letters.size() - 1);
    const mode_t mode = access == Access::OwnerOnly ? 0600 : defaultFileMode();
    for (int attempt = 0; attempt < 100 && m_fd < 0; ++attempt) {
        std::string name(TempPrefix);
        for (int i = 0; i < 6; ++i)
            name += Letters[pick(device)];
        m_fd = ::openat(m_folderFd, name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (m_fd >= 0)
            m_temporary = name;
        else if (errno != EEXIST)
            break;
    }
    if (m_fd < 0) {
        m_error = lastError();
        return;
    }
    // The mode the umask would have cut is set as asked.
    if (::fchmod(m_fd, mode) != 0)
        m_error = lastError();
}

StagedFile::~StagedFile()
{
    if (m_fd >= 0)
        ::close(m_fd);
    if (!m_temporary.empty())
        ::unlinkat(m_folderFd, m_temporary.c_str(), 0);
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
    struct stat info { };
    if (replace && ::fstatat(m_folderFd, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0 && !S_ISREG(info.st_mode)) {
        m_error = std::make_error_code(
            S_ISLNK(info.st_mode) ? std::errc::too_many_symbolic_link_levels : std::errc::file_exists);
        return Placed::Failed;
    }
    return place(m_folderFd, name, replace);
}

StagedFile::Placed StagedFile::placeAt(const std::string& winTarget, bool replace)
{
    const auto target = LinuxPathOfExactName(winTarget);
    if (!target) {
        m_error = std::make_error_code(std::errc::invalid_argument);
        return Placed::Failed;
    }
    struct stat info { };
    if (::lstat(target->c_str(), &info) == 0 && S_ISLNK(info.st_mode)) {
        m_error = std::make_error_code(std::errc::too_many_symbolic_link_levels);
        return Placed::Failed;
    }
    return place(AT_FDCWD, target->string(), replace);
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

StagedFile::Placed StagedFile::place(int targetFolder, const std::string& target, bool replace)
{
    if (!ok())
        return Placed::Failed;
    const unsigned flags = replace ? 0 : RENAME_NOREPLACE;
    if (::renameat2(m_folderFd, m_temporary.c_str(), targetFolder, target.c_str(), flags) != 0) {
        if (errno == EEXIST)
            return Placed::Exists;
        m_error = lastError();
        return Placed::Failed;
    }
    m_temporary.clear();
    return Placed::Done;
}

bool SyncFolder(const std::string& winFolder)
{
    const auto folder = LinuxPathOf(winFolder);
    if (!folder)
        return false;
    const int fd = ::open(folder->c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool synced = ::fsync(fd) == 0;
    ::close(fd);
    return synced;
}

} // namespace platform
