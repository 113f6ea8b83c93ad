#pragma once
// Owns a descriptor the system handed out (an opened file, a process descriptor): closes it
// when it goes out of scope.
#include <utility>

namespace platform {

class ScopedDescriptor {
public:
    ScopedDescriptor() = default;
    // descriptor: as the system gives it; negative owns nothing.
    explicit ScopedDescriptor(int descriptor)
        : m_descriptor(descriptor)
    {
    }
    ~ScopedDescriptor();
    ScopedDescriptor(ScopedDescriptor&& other) noexcept
        : m_descriptor(std::exchange(other.m_descriptor, -1))
    {
    }
    ScopedDescriptor& operator=(ScopedDescriptor&&) = delete;
    ScopedDescriptor(const ScopedDescriptor&) = delete;
    ScopedDescriptor& operator=(const ScopedDescriptor&) = delete;

    int get() const { return m_descriptor; }
    explicit operator bool() const { return m_descriptor >= 0; }

private:
    int m_descriptor = -1;
};

} // namespace platform
