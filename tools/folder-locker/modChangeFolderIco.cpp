// The helpers through the platform layer's attributes and profile files.
#include "tools/folder-locker/modChangeFolderIco.h"

#include "platform/Attributes.h"
#include "platform/FileSystem.h"
#include "platform/ProfileFile.h"

namespace modChangeFolderIco {

namespace {

    // The value buffer holds 255 characters with the terminating NUL.
    constexpr std::size_t LongestValue = 254;

} // namespace

bool FolderExists(const std::string& path) { return platform::IsDirectory(path); }

// Anything that is not a directory fails without a change; for a directory, read-only is set as
// its whole attribute value.
bool SetFolderReadOnly(const std::string& path)
{
    return platform::IsDirectory(path) && platform::SetAttributes(path, platform::AttributeReadOnly);
}

// The result of setting the attributes is discarded, so a failure goes unreported.
void SetSystemHidden(const std::string& path)
{
    (void)platform::SetAttributes(path, platform::AttributeSystem | platform::AttributeHidden);
}

// Success returns -1 and failure returns 0.
std::int16_t WriteIniValue(
    const std::string& section, const std::string& key, const std::string& value, const std::string& file)
{
    return platform::WriteProfileString(section, key, value, file) ? -1 : 0;
}

std::string ReadIniValue(const std::string& section, const std::string& key, const std::string& file)
{
    // A missing value gives an empty string, and a longer one is cut to 254 characters.
    return platform::ReadProfileString(section, key, file).value_or(std::string()).substr(0, LongestValue);
}

bool IsLockedByAttributes(const std::string& path)
{
    const std::uint32_t attributes = platform::GetAttributes(path);
    // Unreadable attributes or a path that is not a directory gives false.
    if (attributes == platform::InvalidAttributes || !(attributes & platform::AttributeDirectory))
        return false;
    // The directory bit is known to be set, so subtracting it clears just that bit. A directory
    // whose remaining value is 5 gives true; one whose remaining value is 8 gives false.
    const std::uint32_t rest = attributes - platform::AttributeDirectory;
    return (rest >= 4 && rest <= 7) || (rest >= 36 && rest <= 39);
}

bool PathExistsByDir(const std::string& path)
{
    // An empty or all-space path gives false without touching the file system.
    return path.find_first_not_of(' ') != std::string::npos && platform::PathExists(path);
}

} // namespace modChangeFolderIco
