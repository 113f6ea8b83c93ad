// Staged files on Linux: a temporary file from mkostemp, fsync, and rename.
#include "platform/StagedFile.h"

#include "platform/PathMapping.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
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
    m_folder = folder->string();
    std::string pattern = m_folder + "/" + std::string(TempPrefix) + "XXXXXX";
    m_fd = ::mkostemp(pattern.data(), O_CLOEXEC);
    if (m_fd < 0) {
        m_error = lastError();
        return;
    }
    m_temporary = pattern;
    if (access == Access::Default && ::fchmod(m_fd, defaultFileMode()) != 0)
        m_error = lastError();
}

StagedFile::~StagedFile()
{
    if (m_fd >= 0)
        ::close(m_fd);
    if (!m_temporary.empty())
        ::unlink(m_temporary.c_str());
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

StagedFile::Placed StagedFile::placeNew(const std::string& name)
{
    if (name.empty() || name.find('/') != std::string::npos || name == "." || name == "..") {
        m_error = std::make_error_code(std::errc::invalid_argument);
        return Placed::Failed;
    }
    return place(m_folder + "/" + name, false);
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
    return place(target->string(), replace);
}

StagedFile::Placed StagedFile::replaceEntry(const std::string& winTarget)
{
    const auto target = LinuxPathOf(winTarget);
    if (!target) {
        m_error = std::make_error_code(std::errc::invalid_argument);
        return Placed::Failed;
    }
    return place(target->string(), true);
}

StagedFile::Placed StagedFile::place(const std::string& linuxTarget, bool replace)
{
    if (!ok())
        return Placed::Failed;
    const unsigned flags = replace ? 0 : RENAME_NOREPLACE;
    if (::renameat2(AT_FDCWD, m_temporary.c_str(), AT_FDCWD, linuxTarget.c_str(), flags) != 0) {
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
