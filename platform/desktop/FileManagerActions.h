#pragma once
// One entry in the context menus of the file managers a Debian desktop ships (Dolphin,
// Nautilus, Caja, Nemo, Thunar, PCManFM). Each hands the chosen files and folders to a
// launcher program, as separate arguments that no shell ever reads: absolute paths,
// names relative to the folder it runs in (Nautilus, Caja) or file URIs (Nemo).
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace platform {

struct FileManagerAction {
    // Names the action's files and its entry in Thunar's list.
    std::string id;
    // The menu text; also the file name of the scripts, which those file managers show.
    std::string label;
    std::filesystem::path launcher;
};

struct ActionFile {
    std::filesystem::path path;
    std::string text;
    std::filesystem::perms mode;
};

// The action's own files, Thunar's shared list aside; nothing when the launcher's path
// or the label is not UTF-8.
std::optional<std::vector<ActionFile>> ActionFiles(const FileManagerAction& action);

// Writes every file and merges the entry into Thunar's list; false when any of them
// could not be written (a file of the user's at one of the places counts).
bool InstallFileManagerActions(const FileManagerAction& action);
// True when none of ours is left.
[[nodiscard]] bool RemoveFileManagerActions(const FileManagerAction& action);

} // namespace platform
