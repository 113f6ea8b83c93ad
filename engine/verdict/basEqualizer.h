#pragma once
// File verdict: decides whether one file is a detection and adds its row to a result list.
#include "engine/scan/ScanWindow.h"
#include "engine/verdict/EngineState.h"
#include "platform/FileSystem.h"

#include <string>

namespace basEqualizer {

// Status and icon of a newly found detection row, and the row count after which the
// list scrolls along.
inline constexpr const char* FoundStatus = "Valid\\ Not Deleted";
inline constexpr std::int32_t FoundIcon = 0;
inline constexpr std::int32_t ScrollThreshold = 18;
// Files larger than this are passed over when "Filter by Size" is checked.
inline constexpr std::int32_t SizeFilterLimit = 104857600;

// path is the file's Windows-form path, which the checks' path rules and the row's shown
// text read; realPath is the one it is opened through and the row's real path (see
// ScanWalk), given with where a walk found it or alone; without it the file is reached
// through path. Both verdicts answer false, after telling the window why, when the file
// could not be read or one of its checks could not write or read back its working file;
// and false without a word for a file a walk listed that was gone, or no longer a regular
// file, when it was opened.

// On-demand verdict: rows go to the scan results with the path in lower case.
bool CheckFile(EngineState& engine, ScanWindow& window, const std::string& path, const platform::WalkedFile& file);
bool CheckFile(EngineState& engine, ScanWindow& window, const std::string& path, const std::string& realPath);
bool CheckFile(EngineState& engine, ScanWindow& window, const std::string& path);
// Real-time verdict: rows go to the protection list with the path unchanged.
bool CheckFileRealtime(
    EngineState& engine, ScanWindow& window, const std::string& path, const platform::WalkedFile& file);
bool CheckFileRealtime(EngineState& engine, ScanWindow& window, const std::string& path, const std::string& realPath);
bool CheckFileRealtime(EngineState& engine, ScanWindow& window, const std::string& path);

} // namespace basEqualizer
