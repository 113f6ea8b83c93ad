// Where the current user's registry store lives on a Linux desktop.
#include "platform/registry/Registry.h"

#include <cstdlib>

namespace platform {

Registry Registry::userStore()
{
    std::filesystem::path config;
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg != nullptr && *xdg == '/') {
        config = xdg;
    } else if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
        config = std::filesystem::path(home) / ".config";
    } else {
        config = std::filesystem::temp_directory_path();
    }
    return Registry(config / "Orvalis" / "registry");
}

} // namespace platform
