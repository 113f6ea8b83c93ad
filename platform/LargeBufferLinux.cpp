// Large buffers as anonymous mappings, their whole huge pages advised as such and every page made at once.
#include "platform/LargeBuffer.h"

#include <new>
#include <sys/mman.h>
#include <utility>

namespace platform {

namespace {

    constexpr std::size_t HugePage = 2 * 1024 * 1024;
    constexpr std::size_t SmallPage = 4096;

    std::size_t mappedSize(std::size_t size) { return (size + SmallPage - 1) / SmallPage * SmallPage; }

    void* map(std::size_t size)
    {
        void* mapped = ::mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (mapped == MAP_FAILED)
            throw std::bad_alloc();
        return mapped;
    }

    // Every byte of a large buffer is written soon after it is mapped: its pages are made
    // in one call rather than one page fault each. A kernel without the call leaves them to
    // be made as they are touched.
    void* populated(void* data, std::size_t size)
    {
        ::madvise(data, mappedSize(size), MADV_POPULATE_WRITE);
        return data;
    }

} // namespace

void* MapLarge(std::size_t size)
{
    if (size < HugePage)
        return populated(map(mappedSize(size)), size);
    // A mapping one huge page longer holds a huge-page boundary from which the buffer
    // starts; the unused ends go back at once, so the buffer holds no more than its size.
    const std::size_t used = mappedSize(size);
    auto* const start = static_cast<std::uint8_t*>(map(used + HugePage));
    const auto offset = (HugePage - reinterpret_cast<std::uintptr_t>(start) % HugePage) % HugePage;
    if (offset != 0)
        ::munmap(start, offset);
    std::uint8_t* const data = start + offset;
    ::munmap(data + used, HugePage - offset);
    // Only whole huge pages: the tail stays in small pages, so the buffer takes no more
    // memory than it needs.
    ::madvise(data, size / HugePage * HugePage, MADV_HUGEPAGE);
    return populated(data, size);
}

void UnmapLarge(void* data, std::size_t size) noexcept
{
    if (data)
        ::munmap(data, mappedSize(size));
}

LargeBuffer::LargeBuffer(std::size_t size)
    : m_data(size == 0 ? nullptr : static_cast<std::uint8_t*>(MapLarge(size)))
    , m_size(size)
{
}

LargeBuffer::~LargeBuffer() { release(); }

LargeBuffer::LargeBuffer(LargeBuffer&& other) noexcept
    : m_data(std::exchange(other.m_data, nullptr))
    , m_size(std::exchange(other.m_size, 0))
{
}

LargeBuffer& LargeBuffer::operator=(LargeBuffer&& other) noexcept
{
    if (this != &other) {
        release();
        m_data = std::exchange(other.m_data, nullptr);
        m_size = std::exchange(other.m_size, 0);
    }
    return *this;
}

void LargeBuffer::release()
{
    UnmapLarge(m_data, m_size);
    m_data = nullptr;
}

} // namespace platform
