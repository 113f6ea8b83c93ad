#pragma once
// Owns a handle of FileHandles.h: closes it when it goes out of scope.
#include "platform/FileHandles.h"

#include <utility>

namespace platform {

class ScopedFileHandle {
public:
    // handle: as OpenFileHandle gives it; 0 owns nothing.
    explicit ScopedFileHandle(std::int32_t handle)
        : m_handle(handle)
    {
    }
    ~ScopedFileHandle()
    {
        if (m_handle > 0)
            CloseFileHandle(m_handle);
    }
    ScopedFileHandle(ScopedFileHandle&& other) noexcept
        : m_handle(std::exchange(other.m_handle, 0))
    {
    }
    ScopedFileHandle& operator=(ScopedFileHandle&&) = delete;
    ScopedFileHandle(const ScopedFileHandle&) = delete;
    ScopedFileHandle& operator=(const ScopedFileHandle&) = delete;

    std::int32_t get() const { return m_handle; }
    explicit operator bool() const { return m_handle > 0; }

private:
    std::int32_t m_handle;
};

} // namespace platform
