#pragma once
// Memory for one large array that is written once, such as a loaded signature list: all its
// pages made in one call when it is mapped, in huge pages where the system offers them,
// instead of a page fault per 4 KiB as it is filled, and never cleared before it is written over.
#include <cstddef>
#include <cstdint>

namespace platform {

// The memory of a LargeBuffer of that size, and its release; throws std::bad_alloc.
void* MapLarge(std::size_t size);
void UnmapLarge(void* data, std::size_t size) noexcept;

// The same memory for a standard container that grows once to a large size.
template <typename T> struct LargeAllocator {
    using value_type = T;
    LargeAllocator() = default;
    template <typename U> LargeAllocator(const LargeAllocator<U>&) noexcept { }
    T* allocate(std::size_t count) { return static_cast<T*>(MapLarge(count * sizeof(T))); }
    void deallocate(T* data, std::size_t count) noexcept { UnmapLarge(data, count * sizeof(T)); }
    template <typename U> bool operator==(const LargeAllocator<U>&) const noexcept { return true; }
};

class LargeBuffer {
public:
    LargeBuffer() = default;
    // Throws std::bad_alloc when the memory cannot be had. Its bytes read as zero until written.
    explicit LargeBuffer(std::size_t size);
    ~LargeBuffer();
    LargeBuffer(LargeBuffer&& other) noexcept;
    LargeBuffer& operator=(LargeBuffer&& other) noexcept;
    LargeBuffer(const LargeBuffer&) = delete;
    LargeBuffer& operator=(const LargeBuffer&) = delete;

    std::uint8_t* data() const { return m_data; }
    std::size_t size() const { return m_size; }

private:
    void release();

    std::uint8_t* m_data = nullptr;
    std::size_t m_size = 0;
};

} // namespace platform
