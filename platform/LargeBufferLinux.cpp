// Large buffers as anonymous mappings, their whole huge pages advised as such.
#include "platform/LargeBuffer.h"

#include <new>
#include <sys/mman.h>
#include <utility>

namespace platform {

namespace {

    constexpr std::size_t HugePage = 2 * 1024 * 1024;

} // namespace

LargeBuffer::LargeBuffer(std::size_t size)
    : m_size(size)
{
    if (size == 0)
        return;
    if (size < HugePage) {
        m_mapped = size;
        void* mapped = ::mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (mapped == MAP_FAILED)
            throw std::bad_alloc();
        m_data = static_cast<std::uint8_t*>(mapped);
        return;
    }
    // A mapping one huge page longer holds a huge-page boundary from which the buffer starts.
    m_mapped = size + HugePage;
    void* mapped = ::mmap(nullptr, m_mapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED)
        throw std::bad_alloc();
    auto* const start = static_cast<std::uint8_t*>(mapped);
    const auto offset = (HugePage - reinterpret_cast<std::uintptr_t>(start) % HugePage) % HugePage;
    // The unused ends go back at once, so the buffer holds no more than its size.
    if (offset != 0)
        ::munmap(start, offset);
    m_data = start + offset;
    const std::size_t used = (size + 4095) / 4096 * 4096;
    if (m_mapped - offset > used)
        ::munmap(m_data + used, m_mapped - offset - used);
    m_mapped = used;
    // Only whole huge pages: the tail stays in small pages, so the buffer takes no more
    // memory than it needs.
    if (const std::size_t whole = size / HugePage * HugePage; whole != 0)
        ::madvise(m_data, whole, MADV_HUGEPAGE);
}

LargeBuffer::~LargeBuffer() { release(); }

LargeBuffer::LargeBuffer(LargeBuffer&& other) noexcept
    : m_data(std::exchange(other.m_data, nullptr))
    , m_size(std::exchange(other.m_size, 0))
    , m_mapped(std::exchange(other.m_mapped, 0))
{
}

LargeBuffer& LargeBuffer::operator=(LargeBuffer&& other) noexcept
{
    if (this != &other) {
        release();
        m_data = std::exchange(other.m_data, nullptr);
        m_size = std::exchange(other.m_size, 0);
        m_mapped = std::exchange(other.m_mapped, 0);
    }
    return *this;
}

void LargeBuffer::release()
{
    if (m_data)
        ::munmap(m_data, m_mapped);
    m_data = nullptr;
}

} // namespace platform
