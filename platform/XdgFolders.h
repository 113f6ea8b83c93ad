#pragma once
// The user's base folders as the XDG base-directory rules name them: a variable that
// holds an absolute path wins, else the folder below the home folder.
#include <filesystem>
#include <vector>

namespace platform {

// $HOME, or "/" when it is unset.
std::filesystem::path HomeFolder();
// $XDG_CONFIG_HOME, else ~/.config.
std::filesystem::path XdgConfigHome();
// $XDG_DATA_HOME, else ~/.local/share.
std::filesystem::path XdgDataHome();
// The absolute entries of $XDG_CONFIG_DIRS, else /etc/xdg.
std::vector<std::filesystem::path> XdgConfigDirs();

} // namespace platform
