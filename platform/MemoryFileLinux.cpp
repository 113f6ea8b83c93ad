// Memory files on Linux: memfd_create, reached by path through /proc/self/fd.
#include "platform/MemoryFile.h"

#include <cerrno>
#include <sys/mman.h>
#include <unistd.h>

namespace platform {

// m_name is declared before m_fd, so it is built first and its c_str() is valid for memfd_create.
MemoryFile::MemoryFile(std::string_view name)
    : m_name(name)
    , m_fd(::memfd_create(m_name.c_str(), MFD_CLOEXEC))
{
    // errno is read straight after memfd_create failed.
    if (!m_fd)
        m_error = std::error_code(errno, std::generic_category());
}

// The /proc path opens the file only from this process, and only while it is open; it is empty
// when the file is not ok.
std::string MemoryFile::path() const { return ok() ? "/proc/self/fd/" + std::to_string(m_fd.get()) : std::string(); }

std::string MemoryFile::name() const { return "/memfd:" + m_name; }

bool MemoryFile::write(std::string_view bytes)
{
    // Partial writes are handled: of 10 bytes, a write of 6 removes them and the loop writes the
    // last 4.
    while (ok() && !bytes.empty()) {
        const auto written = ::write(m_fd.get(), bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR)
            continue;
        // A write that returns 0 counts as a full device, so the loop cannot spin.
        if (written <= 0) {
            m_error = written < 0 ? std::error_code(errno, std::generic_category())
                                  : std::make_error_code(std::errc::no_space_on_device);
            break;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    // m_error stays set, so this also returns false after any earlier failure.
    return ok();
}

} // namespace platform
