// XDG base folders from the environment.
#include "platform/XdgFolders.h"

#include <cstdlib>
#include <string_view>

namespace platform {

namespace {

    // The variable's value when it is an absolute path.
    const char* absoluteVariable(const char* name)
    {
        const char* value = std::getenv(name);
        return (value != nullptr && *value == '/') ? value : nullptr;
    }

}

std::filesystem::path HomeFolder()
{
    const char* value = std::getenv("HOME");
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

std::vector<std::filesystem::path> XdgConfigDirs()
{
    std::vector<std::filesystem::path> folders;
    const char* value = std::getenv("XDG_CONFIG_DIRS");
    std::string_view rest = value != nullptr ? value : "";
    while (!rest.empty()) {
        const auto colon = rest.find(':');
        const std::string_view entry = rest.substr(0, colon);
        if (entry.starts_with('/'))
            folders.emplace_back(entry);
        rest = colon == std::string_view::npos ? std::string_view() : rest.substr(colon + 1);
    }
    if (folders.empty())
        folders.emplace_back("/etc/xdg");
    return folders;
}

} // namespace platform
