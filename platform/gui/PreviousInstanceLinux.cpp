// Previous-instance test: an exclusive advisory lock on a file in the user's
// runtime folder, held by the first instance until it ends.
#include "platform/gui/PreviousInstance.h"

#include <QStandardPaths>
#include <QString>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace platform {

namespace {

    std::string defaultLockPath()
    {
        QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
        if (folder.isEmpty())
            folder = QStandardPaths::writableLocation(QStandardPaths::TempLocation);
        return (folder + QStringLiteral("/orvalis.lock")).toStdString();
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
    m_fd = ::open(m_path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    // A lock that cannot even be opened cannot tell about other instances.
    if (m_fd < 0)
        return m_previous = false;
    if (::flock(m_fd, LOCK_EX | LOCK_NB) == 0)
        return m_previous = false;
    ::close(m_fd);
    m_fd = -1;
    return m_previous = true;
}

} // namespace platform
