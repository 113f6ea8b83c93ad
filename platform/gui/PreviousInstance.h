#pragma once
// Tells whether another instance of the program already runs for this user. The
// first instance holds a lock file for as long as it lives.
#include <string>
#include <system_error>

namespace platform {

class InstanceLock {
public:
    // The lock file of the program in the user's runtime folder.
    InstanceLock();
    // Tests name their own lock file.
    explicit InstanceLock(std::string lockPath);
    ~InstanceLock();
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    // True when another holder keeps the lock; the first call takes the lock when
    // it is free, so the answer stays the same for the life of this object.
    bool previousInstance();
    // Why the lock could not be had (no private folder for it, or the lock file could not
    // be opened or locked): then previousInstance said false without knowing. Empty while
    // the lock is held or another holder keeps it.
    std::error_code error() const { return m_error; }
    // The lock file; empty when no folder for it was found.
    const std::string& path() const { return m_path; }

private:
    std::string m_path;
    int m_fd = -1;
    bool m_tested = false;
    bool m_previous = false;
    std::error_code m_error;
};

} // namespace platform
