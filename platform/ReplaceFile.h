#pragma once
// Replaces a file's content as a whole: the new bytes go into a fresh file beside it,
// which is flushed to disk and renamed over the old one. A reader sees the old file or
// the new one, never a part, and a write that fails leaves the old file as it was.
#include <filesystem>
#include <optional>
#include <string_view>

namespace platform {

// mode: the new file's permission bits; without it an existing file keeps its own and a
// new one gets the usual 0666 less the umask. The folder must exist.
bool ReplaceFile(const std::filesystem::path& target, std::string_view bytes,
    std::optional<std::filesystem::perms> mode = std::nullopt);

} // namespace platform
