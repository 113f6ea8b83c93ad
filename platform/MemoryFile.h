#pragma once
// A working file that lives in memory only: it needs no folder and no writable disk, no
// other process can reach it by a name, and it is gone once closed. Calls that take a path
// reach it through path().
#include "platform/ScopedDescriptor.h"

#include <string>
#include <string_view>
#include <system_error>

namespace platform {

class MemoryFile {
public:
    // An empty file; name is what the system shows for it and ends its name().
    explicit MemoryFile(std::string_view name);
    MemoryFile(const MemoryFile&) = delete;
    MemoryFile& operator=(const MemoryFile&) = delete;

    bool ok() const { return m_fd && !m_error; }
    // The first failure, if any.
    std::error_code error() const { return m_error; }
    // A real path that opens this file, for as long as it lives.
    std::string path() const;
    // The name the system gives the file ("/memfd:tmp.vbs"), for checks that look at a
    // file's name and extension only.
    std::string name() const;
    // Appends the bytes.
    [[nodiscard]] bool write(std::string_view bytes);

private:
    std::string m_name;
    ScopedDescriptor m_fd;
    std::error_code m_error;
};

} // namespace platform
