#pragma once
// Scan state: the counters, flags and roots that the scan driver, the folder walks
// and the progress timers share while one scan runs.
#include "engine/flags/OvFlags.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

struct ScanState {
    // Counters are kept as decimal text and advanced through it.
    std::string ScanTally = "0";
    std::string FilesScanned = "0";
    std::string FilesIgnored = "0";
    std::string FilesRemaining = "0";

    std::int16_t CountingFiles = OvTrue;
    std::int16_t ScanStopped = OvTrue;
    std::int16_t WalkActive = OvFalse;
    std::int16_t ScanPaused = OvFalse;

    std::string CurrentFolder;
    std::int32_t ElapsedSeconds = 0;
    std::int32_t ElapsedMinutes = 0;
    std::int16_t ElapsedHours = 0;

    std::string PendingScanPath;
    std::string CustomScanFolder;
    std::vector<std::string> ScanDriveRoots;
    std::array<std::string, 4> QuickScanFolders;
};
