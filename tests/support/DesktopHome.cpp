// The test programs' temporary home.
#include "tests/support/DesktopHome.h"

#include "platform/XdgFolders.h"
#include "tests/support/TempFolder.h"

#include <cstdlib>

namespace ovtest {

namespace {

    DesktopFolders& real()
    {
        static DesktopFolders folders;
        return folders;
    }

}

void UseTemporaryDesktopHome()
{
    real() = CurrentDesktopFolders();
    static TempFolder home;
    const auto set = [](const char* name, const std::filesystem::path& folder) {
        std::filesystem::create_directories(folder);
        setenv(name, folder.c_str(), 1);
    };
    set("HOME", home.path());
    set("XDG_CONFIG_HOME", home.path() / ".config");
    set("XDG_DATA_HOME", home.path() / ".local" / "share");
    set("XDG_CACHE_HOME", home.path() / ".cache");
}

const DesktopFolders& RealDesktopFolders() { return real(); }

DesktopFolders CurrentDesktopFolders()
{
    return { platform::HomeFolder(), platform::XdgConfigHome(), platform::XdgDataHome() };
}

} // namespace ovtest
