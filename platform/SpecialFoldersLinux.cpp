// Special folders on Linux: the user's folders from ~/.config/user-dirs.dirs, the
// autostart folders for the Startup folders, and fixed system folders for the rest.
#include "platform/SpecialFolders.h"

#include "platform/Drives.h"
#include "platform/XdgFolders.h"

#include <filesystem>
#include <fstream>
#include <optional>

namespace platform {

namespace {

    // Programs the user installs by hand, and the system's own programs and libraries.
    constexpr const char* ProgramFilesFolder = "/opt";
    constexpr const char* WindowsFolder = "/usr";
    constexpr const char* CommonStartupFolder = "/etc/xdg/autostart";

    // A line XDG_DOCUMENTS_DIR="$HOME/Documents" of user-dirs.dirs.
    std::optional<std::filesystem::path> userDir(const std::string& key)
    {
        std::ifstream in(XdgConfigHome() / "user-dirs.dirs");
        const std::string prefix = key + "=\"";
        for (std::string line; std::getline(in, line);) {
            if (!line.starts_with(prefix) || line.size() < prefix.size() + 1 || line.back() != '"')
                continue;
            std::string value = line.substr(prefix.size(), line.size() - prefix.size() - 1);
            if (value.starts_with("$HOME"))
                return HomeFolder() / std::filesystem::path(value.substr(5)).relative_path();
            if (value.starts_with("/"))
                return std::filesystem::path(value);
        }
        return std::nullopt;
    }

    std::optional<std::filesystem::path> linuxFolder(int csidl)
    {
        switch (csidl) {
        case CsidlDesktop:
            return userDir("XDG_DESKTOP_DIR").value_or(HomeFolder() / "Desktop");
        case CsidlPersonal:
            return userDir("XDG_DOCUMENTS_DIR").value_or(HomeFolder());
        case CsidlStartup:
            return XdgConfigHome() / "autostart";
        case CsidlCommonStartup:
            return std::filesystem::path(CommonStartupFolder);
        case CsidlAppData:
            return XdgConfigHome();
        case CsidlWindows:
            return std::filesystem::path(WindowsFolder);
        case CsidlProgramFiles:
            return std::filesystem::path(ProgramFilesFolder);
        default:
            return std::nullopt;
        }
    }

} // namespace

std::string GetSpecialFolder(int csidl)
{
    const auto folder = linuxFolder(csidl);
    if (!folder)
        return {};
    auto winPath = DriveTable::current().toWindows(*folder).value_or(std::string());
    // Special folders come without a trailing backslash, except a drive root.
    if (winPath.size() > 3 && winPath.back() == '\\')
        winPath.pop_back();
    return winPath;
}

std::string GetWindowsFolder() { return GetSpecialFolder(CsidlWindows); }

} // namespace platform
