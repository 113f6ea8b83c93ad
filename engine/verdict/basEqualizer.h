#pragma once
// File verdict: decides whether one file is a detection and adds its row to a result list.
#include "engine/scan/ScanWindow.h"
#include "engine/verdict/EngineState.h"

#include <string>

namespace basEqualizer {

// Status and icon of a newly found detection row, and the row count after which the
// list scrolls along.
inline constexpr const char* FoundStatus = "Valid\\ Not Deleted";
inline constexpr std::int32_t FoundIcon = 0;
inline constexpr std::int32_t ScrollThreshold = 18;
// Files larger than this are passed over when "Filter by Size" is checked.
inline constexpr std::int32_t SizeFilterLimit = 104857600;

// On-demand verdict: rows go to the scan results with the path in lower case.
void CheckFile(EngineState& engine, ScanWindow& window, const std::string& path);
// Real-time verdict: rows go to the protection list with the path unchanged.
void CheckFileRealtime(EngineState& engine, ScanWindow& window, const std::string& path);

} // namespace basEqualizer
