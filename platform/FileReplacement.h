#pragma once
// A file's whole content replaced through a staged file beside it, written piece by piece
// and put in place in one step, synced with its folder: a reader sees the old file or
// the new one, never a part, and a replacement that fails or is dropped leaves the old
// file as it was. A link is written through: the file it names gets the new content and
// the link stays.
#include "platform/StagedFile.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>

namespace platform {

class FileReplacement {
public:
    // The folder of the file must exist.
    explicit FileReplacement(const std::filesystem::path& target);

    bool ok() const { return m_staged.ok(); }
    [[nodiscard]] bool write(std::span<const std::uint8_t> bytes);
    // The permission bits of the file being replaced; nothing for a new file.
    std::optional<std::filesystem::perms> existingMode() const { return m_existingMode; }
    // Puts the new content in place. mode: the new file's permission bits; without it an
    // existing file keeps its own and a new one gets the usual 0666 less the umask.
    [[nodiscard]] bool commit(std::optional<std::filesystem::perms> mode = std::nullopt);

private:
    std::filesystem::path m_file;
    std::optional<std::filesystem::perms> m_existingMode;
    StagedFile m_staged;
};

} // namespace platform
