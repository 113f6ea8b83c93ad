#pragma once
// The user's base folders as the XDG base-directory rules name them: a variable that
// holds an absolute path wins, else the folder below the home folder.
#include <filesystem>
#include <optional>
#include <vector>

namespace platform {

// $HOME, or "/" when it is unset.
std::filesystem::path HomeFolder();
// $XDG_CONFIG_HOME, else ~/.config.
std::filesystem::path XdgConfigHome();
// $XDG_DATA_HOME, else ~/.local/share.
std::filesystem::path XdgDataHome();
// $XDG_CACHE_HOME, else ~/.cache.
std::filesystem::path XdgCacheHome();
// The absolute entries of $XDG_CONFIG_DIRS, else /etc/xdg.
std::vector<std::filesystem::path> XdgConfigDirs();
// $XDG_RUNTIME_DIR when it is a private folder (below); nullopt otherwise, as a runtime
// folder that another user owns or may enter is no place for this user's files.
std::optional<std::filesystem::path> PrivateRuntimeFolder();
// The folders for temporary files, in the order to try them: $TMPDIR when it holds an
// absolute path, then /tmp; each only when no other user can take a name in it from this
// user's files: a folder (not a link) of the user's own that no one else may write to, or
// a sticky folder of the user's or of root's, where each keeps the names they made.
std::vector<std::filesystem::path> TemporaryFolders();
// A folder of this user's own at path, made with mode 0700 when it is missing. False when
// it is a link or not a folder, or when another user owns it or anyone else may enter it.
[[nodiscard]] bool MakePrivateFolder(const std::filesystem::path& path);

} // namespace platform
