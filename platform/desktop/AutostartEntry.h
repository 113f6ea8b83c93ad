#pragma once
// The desktop's way of starting a program at logon: an entry in the user's autostart
// folder ($XDG_CONFIG_HOME/autostart) that runs the program with one argument.
#include <filesystem>
#include <optional>
#include <string>

namespace platform {

struct AutostartEntry {
    // The entry's file name without ".desktop".
    std::string id;
    std::string name;
    std::filesystem::path program;
    std::string argument;
};

// The entry's text; nothing when the program's path is not UTF-8.
std::optional<std::string> AutostartEntryText(const AutostartEntry& entry);
std::filesystem::path AutostartEntryFile(const std::string& id);

bool InstallAutostartEntry(const AutostartEntry& entry);
// True when no entry of ours is left under that id.
[[nodiscard]] bool RemoveAutostartEntry(const std::string& id);
bool AutostartEntryInstalled(const std::string& id);

} // namespace platform
