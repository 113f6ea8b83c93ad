// XDG base folders from the environment.
#include "platform/XdgFolders.h"

#include "platform/Accounts.h"

#include <cerrno>
#include <cstdlib>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

    // The variable's value when it is an absolute path.
    const char* absoluteVariable(const char* name)
    {
        const char* value = std::getenv(name);
        // Only a value starting with '/' counts, so an unset, empty or relative variable gives
        // nullptr and each caller falls back to its home-based default.
        return (value != nullptr && *value == '/') ? value : nullptr;
    }

    // The mode bits decide these folders alone: an access ACL that lets anyone else in
    // leaves its mask, the group bits, set, and such a folder is refused.
    bool isPrivateFolder(const std::filesystem::path& path)
    {
        struct stat info { };
        // lstat does not follow links, so a link to a private folder fails S_ISDIR and is refused
        // like any other non-folder.
        return ::lstat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == ::geteuid()
            && !ModeLetsOthersIn(info.st_mode);
    }

    // Accepts either a folder of the user's own that no one else may write, or a sticky folder
    // owned by the user or root; for example, /tmp with mode 1777 owned by root passes by the
    // second clause even though anyone may write it.
    bool isSafeTemporaryFolder(const std::filesystem::path& path)
    {
        struct stat info { };
        if (::lstat(path.c_str(), &info) != 0 || !S_ISDIR(info.st_mode))
            return false;
        const bool own = info.st_uid == ::geteuid();
        const bool othersWrite = ModeLetsOthersWrite(info.st_mode);
        return (own && !othersWrite) || ((info.st_mode & S_ISVTX) && (own || info.st_uid == 0));
    }

}

std::filesystem::path HomeFolder()
{
    const char* value = std::getenv("HOME");
    // An empty HOME counts as unset, so the defaults below become "/.config" and the like rather
    // than relative paths.
    return (value != nullptr && *value != '\0') ? std::filesystem::path(value) : std::filesystem::path("/");
}

std::filesystem::path XdgConfigHome()
{
    const char* value = absoluteVariable("XDG_CONFIG_HOME");
    return value != nullptr ? std::filesystem::path(value) : HomeFolder() / ".config";
}

std::filesystem::path XdgDataHome()
{
    const char* value = absoluteVariable("XDG_DATA_HOME");
    return value != nullptr ? std::filesystem::path(value) : HomeFolder() / ".local" / "share";
}

std::filesystem::path XdgCacheHome()
{
    const char* value = absoluteVariable("XDG_CACHE_HOME");
    return value != nullptr ? std::filesystem::path(value) : HomeFolder() / ".cache";
}

std::vector<std::filesystem::path> XdgConfigDirs()
{
    std::vector<std::filesystem::path> folders;
    const char* value = std::getenv("XDG_CONFIG_DIRS");
    std::string_view rest = value != nullptr ? value : "";
    while (!rest.empty()) {
        const auto colon = rest.find(':');
        const std::string_view entry = rest.substr(0, colon);
        // Relative and empty entries are skipped: "/a::rel:/b" gives /a and /b.
        if (entry.starts_with('/'))
            folders.emplace_back(entry);
        // The last entry has no colon; substr(0, npos) took all of it, and clearing rest ends the
        // loop.
        rest = colon == std::string_view::npos ? std::string_view() : rest.substr(colon + 1);
    }
    // The default applies only when no absolute entry was found, not merely when the variable is
    // unset.
    if (folders.empty())
        folders.emplace_back("/etc/xdg");
    return folders;
}

std::optional<std::filesystem::path> PrivateRuntimeFolder()
{
    const char* value = absoluteVariable("XDG_RUNTIME_DIR");
    if (value == nullptr || !isPrivateFolder(value))
        return std::nullopt;
    return std::filesystem::path(value);
}

std::vector<std::filesystem::path> TemporaryFolders()
{
    std::vector<std::filesystem::path> folders;
    if (const char* value = absoluteVariable("TMPDIR"); value != nullptr && isSafeTemporaryFolder(value))
        folders.emplace_back(value);
    if (isSafeTemporaryFolder("/tmp"))
        folders.emplace_back("/tmp");
    // Empty when neither candidate passes, so callers must handle having no folder at all.
    return folders;
}

bool MakePrivateFolder(const std::filesystem::path& path)
{
    // EEXIST is tolerated so that an existing path is checked instead; mkdir makes no parents, so
    // a missing parent fails here.
    if (::mkdir(path.c_str(), 0700) != 0 && errno != EEXIST)
        return false;
    return isPrivateFolder(path);
}

} // namespace platform
