#pragma once
// A file's whole content replaced through a staged file beside it, written piece by piece
// and put in place in one step, synced with its folder: a reader sees the old file or
// the new one, never a part, and a replacement that fails or is dropped leaves the old
// file as it was. A link at the file's name is never written through, nor anything but
// a plain file replaced: the replacement is refused, and the file a link names keeps its
// bytes, whoever put the link there.
#include "platform/StagedFile.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <system_error>

namespace platform {

class FileReplacement {
public:
    // The folder of the file must exist.
    explicit FileReplacement(const std::filesystem::path& target);

    bool ok() const { return !m_error && m_staged.ok(); }
    // Why it is not ok, or why the commit failed.
    std::error_code error() const { return m_error ? m_error : m_staged.error(); }
    [[nodiscard]] bool write(std::span<const std::uint8_t> bytes);
    // The permission bits of the file being replaced; nothing for a new file.
    std::optional<std::filesystem::perms> existingMode() const { return m_existingMode; }
    // Puts the new content in place. mode: the new file's permission bits; without it an
    // existing file keeps its own and a new one gets the usual 0666 less the umask.
    [[nodiscard]] bool commit(std::optional<std::filesystem::perms> mode = std::nullopt);

private:
    std::filesystem::path m_file;
    std::optional<std::filesystem::perms> m_existingMode;
    std::error_code m_error;
    StagedFile m_staged;
};

} // namespace platform
