// Maps Windows-form paths to Linux ones for the file calls, with the Windows length limit.
#include "platform/PathMapping.h"

#include "platform/Drives.h"
#include "platform/PathSplit.h"

namespace platform {

namespace {

    // Length as Windows counts it, in UTF-16 units of the UTF-8 text: one per byte that
    // starts a character, one more for a character that needs a surrogate pair.
    std::size_t windowsLength(std::string_view text)
    {
        std::size_t units = 0;
        for (const char c : text) {
            const auto byte = static_cast<unsigned char>(c);
            units += static_cast<std::size_t>((byte & 0xC0) != 0x80) + static_cast<std::size_t>(byte >= 0xF0);
        }
        return units;
    }

    bool tooLong(std::string_view winPath) { return !IsRealPath(winPath) && windowsLength(winPath) >= MaxPath; }

} // namespace

std::optional<std::filesystem::path> LinuxPathOf(std::string_view winPath)
{
    if (tooLong(winPath))
        return std::nullopt;
    return DriveTable::current().toLinux(winPath);
}

std::optional<std::filesystem::path> LinuxPathOfExactName(std::string_view winPath)
{
    // A real path's names may hold backslashes; only its slashes part it.
    const auto split = SplitAtLastSeparator(winPath,
        IsRealPath(winPath) ? PathSeparators::Slash : PathSeparators::BackslashOrSlash, PathRoot::Dropped);
    if (!split || split->name.empty())
        return LinuxPathOf(winPath);
    auto folder = LinuxPathOf(winPath.substr(0, split->separator + 1));
    if (!folder || tooLong(winPath))
        return std::nullopt;
    return *folder / std::string(split->name);
}

std::optional<std::string> LinuxPathAsWrittenOf(std::string_view winPath)
{
    if (tooLong(winPath))
        return std::nullopt;
    return DriveTable::current().toLinuxAsWritten(winPath);
}

std::error_code RefusalOf(std::string_view winPath)
{
    return std::make_error_code(tooLong(winPath) ? std::errc::filename_too_long : std::errc::no_such_file_or_directory);
}

} // namespace platform
