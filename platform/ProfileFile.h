#pragma once
// The system's profile calls on settings files named by Windows-form paths: read one
// value, write one value (ProfileText.h has the rules of both).
#include <optional>
#include <string>

namespace platform {

// nullopt when the file cannot be read or holds no such key.
std::optional<std::string> ReadProfileString(const std::string& section, const std::string& key, const std::string& winPath);
// Creates the file when it is missing. A written file keeps its attributes; a read-only
// file, a link or a name or value that would not read back is refused.
[[nodiscard]] bool WriteProfileString(
    const std::string& section, const std::string& key, const std::string& value, const std::string& winPath);

} // namespace platform
