#pragma once
// Tells whether another instance of the program already runs for this user. The
// first instance holds a lock file for as long as it lives.
#include <string>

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

private:
    std::string m_path;
    int m_fd = -1;
    bool m_tested = false;
    bool m_previous = false;
};

} // namespace platform
