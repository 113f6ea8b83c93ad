#pragma once
// Settings: the seven switches of the Setting page, their file "Setting.ini" in the
// program folder, and what applying them sets up: the start at logon, the file
// managers' "Scan With Orvalis" entry, the removable-drive poll and the protection.
#include <cstdint>
#include <string>
#include <system_error>
#include <vector>

class Program;

namespace basConfig {

constexpr const char* ContextMenuVerb = "Scan With Orvalis";

// Reads the file into the check boxes; a missing or unreadable file changes nothing.
void LoadSettings(Program& program, const std::string& path);
// Why the file could not be written, or nothing once it was. The old file is then kept
// whole; a link in its place is not written through, and the file it names keeps its bytes.
std::error_code SaveSettings(Program& program, const std::string& path);
// Applies switches 4 to 7. Returns the captions of the switches whose entries could
// not be written or removed.
std::vector<std::string> ApplySettings(Program& program);

// 1 puts the logon start in place, anything else takes it away. The check box and the
// tray item then show whether it is in place, which after a failure may be the old state.
bool SetRunAtStartup(Program& program, std::int16_t on);
bool AddContextMenu(Program& program, const std::string& verb);
bool RemoveContextMenu(Program& program, const std::string& verb);

// The protection flag, the tray item's check mark and the Home page's label.
void ShowProtectionState(Program& program, bool on);

// The error box for a failed save, with its reason, and the switches that could not be applied.
void ReportFailures(Program& program, std::error_code saveFailure, const std::vector<std::string>& notApplied);

} // namespace basConfig
