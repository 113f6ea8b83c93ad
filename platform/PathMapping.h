#pragma once
// The gate every file call of the platform layer passes: a Windows-form path becomes a
// Linux path through the current drive table, or the call fails as Windows would.
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

namespace platform {

// Windows' MAX_PATH counts the terminating NUL, so 259 characters is the longest usable path.
constexpr std::size_t MaxPath = 260;

// nullopt for a Windows-form path of MaxPath characters or more, or one on no drive of the
// table. A real path (Drives.h) passes whatever its length: the limit is the Windows calls'.
std::optional<std::filesystem::path> LinuxPathOf(std::string_view winPath);
// The folders resolved as LinuxPathOf does and the last part exactly as written: the one
// file a path was made for, never a file whose name differs only in letter case.
std::optional<std::filesystem::path> LinuxPathOfExactName(std::string_view winPath);
// The same with every component as written, without looking at the disk; a plain string,
// as the open that tries it first needs nothing more.
std::optional<std::string> LinuxPathAsWrittenOf(std::string_view winPath);
// Why the gate refuses a path: too long, or on no drive (or holding a NUL).
std::error_code RefusalOf(std::string_view winPath);

} // namespace platform
