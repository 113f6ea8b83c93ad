// Profile files are read whole, up to a size no settings file reaches, and replaced whole.
#include "platform/ProfileFile.h"

#include "platform/Attributes.h"
#include "platform/PathMapping.h"
#include "platform/ProfileText.h"
#include "platform/StagedFile.h"

#include <fstream>
#include <iterator>

namespace platform {

namespace {

    constexpr std::size_t LongestProfile = 1024 * 1024;

    // The file's bytes, empty for a missing file; nullopt when it cannot be read.
    std::optional<std::string> ReadWhole(const std::filesystem::path& file)
    {
        std::error_code error;
        // A missing file reads as empty text, so a write builds it from nothing and a read finds
        // no key.
        if (!std::filesystem::exists(std::filesystem::symlink_status(file, error)))
            return std::string();
        // Files over LongestProfile (1 MiB) are not read at all.
        if (std::filesystem::file_size(file, error) > LongestProfile || error)
            return std::nullopt;
        std::ifstream in(file, std::ios::binary);
        if (!in)
            return std::nullopt;
        std::string bytes { std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>() };
        if (in.bad())
            return std::nullopt;
        return bytes;
    }

} // namespace

std::optional<std::string> ReadProfileString(const std::string& section, const std::string& key, const std::string& winPath)
{
    const auto file = LinuxPathOf(winPath);
    if (!file)
        return std::nullopt;
    const auto text = ReadWhole(*file);
    return text ? ProfileText::Value(*text, section, key) : std::nullopt;
}

bool WriteProfileString(
    const std::string& section, const std::string& key, const std::string& value, const std::string& winPath)
{
    const auto file = LinuxPathOf(winPath);
    std::error_code error;
    // A link is refused before anything is read, so the write does not follow it to another file.
    if (!file || std::filesystem::is_symlink(*file, error))
        return false;
    // The attributes read here are set again on the new file once it is written; a missing file
    // has none, and none are set.
    const auto attributes = AttributesOfLinuxPath(*file);
    if (attributes && (*attributes & AttributeReadOnly))
        return false;
    const auto text = ReadWhole(*file);
    // An unreadable file, or a section, key or value that WithValue refuses, leaves the file as it
    // was.
    const auto updated = text ? ProfileText::WithValue(*text, section, key, value) : std::nullopt;
    if (!updated || ReplaceFile(*file, *updated))
        return false;
    return !attributes || SetAttributesOfLinuxPath(*file, *attributes);
}

} // namespace platform
