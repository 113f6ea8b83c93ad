// Previous-instance test: an exclusive advisory lock on a file in a folder private to
// the user, held by the first instance until it ends.
#include "platform/gui/PreviousInstance.h"

#include "platform/XdgFolders.h"

#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <sys/file.h>
#include <unistd.h>

namespace platform {

namespace {

    constexpr const char* LockName = "orvalis.lock";

    // The user's runtime folder, else a folder of the user's own among the temporary
    // folders, else one in the user's cache folder: another user may have taken the name
    // in a temporary folder first. Never a shared folder, where another user could hold
    // the lock. Empty when there is no such folder.
    std::string defaultLockPath()
    {
        if (const auto runtime = PrivateRuntimeFolder())
            return (*runtime / LockName).string();
        for (const auto& temporary : TemporaryFolders()) {
            const auto own = temporary / ("orvalis-" + std::to_string(::geteuid()));
            if (MakePrivateFolder(own))
                return (own / LockName).string();
        }
        std::error_code ignored;
        std::filesystem::create_directories(XdgCacheHome(), ignored);
        if (const auto cached = XdgCacheHome() / "orvalis"; MakePrivateFolder(cached))
            return (cached / LockName).string();
        return {};
    }

}

InstanceLock::InstanceLock() = default;

InstanceLock::InstanceLock(std::string lockPath)
    : m_path(std::move(lockPath))
{
}

InstanceLock::~InstanceLock()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

bool InstanceLock::previousInstance()
{
    if (m_tested)
        return m_previous;
    m_tested = true;
    if (m_path.empty())
        m_path = defaultLockPath();
    if (m_path.empty()) {
        m_error = std::make_error_code(std::errc::permission_denied);
        return m_previous = false;
    }
    m_fd = ::open(m_path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    // A lock that cannot even be opened cannot tell about other instances.
    if (m_fd < 0) {
        m_error = std::error_code(errno, std::generic_category());
        return m_previous = false;
    }
    if (::flock(m_fd, LOCK_EX | LOCK_NB) == 0)
        return m_previous = false;
    if (errno != EWOULDBLOCK) {
        m_error = std::error_code(errno, std::generic_category());
        ::close(m_fd);
        m_fd = -1;
        return m_previous = false;
    }
    ::close(m_fd);
    m_fd = -1;
    return m_previous = true;
}

} // namespace platform
