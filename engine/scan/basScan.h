#pragma once
// Folder walks of a scan: the reset, the counting pass, the scanning pass with its
// extension filter, the stop, the one-folder real-time pass and the closing report.
#include "engine/scan/ScanState.h"
#include "engine/scan/ScanWindow.h"
#include "platform/FileSystem.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// A verdict on one file the walk met: path is its Windows-form path, which the path rules
// and the rows read; file holds the real path the platform's listing gave for it and where
// the listing found it, through which it is opened, so that a name holding a backslash or a
// path too long for the Windows calls is judged like any other. False when the file could
// not be read or was gone.
using FileVerdict = std::function<bool(const std::string& path, const platform::WalkedFile& file)>;

// Everything a walk works on: the shared scan state, the windows and the verdict it
// hands each accepted file to.
struct ScanWalk {
    ScanState& state;
    ScanWindow& window;
    FileVerdict checkFile;
    FileVerdict checkFileRealtime;
};

namespace basScan {

// Files passed by the extension filter (with "TML" twice, as the list has always been).
inline constexpr const char* ExtensionFilterList
    = "SYS LNK VBE HTM HTT EXE DLL VBS VMX TML .DB COM SCR BAT INF TML CMD TXT PIF MSI BMP";

void ResetScanStats(ScanWalk& walk);
void CountFiles(ScanWalk& walk, const std::string& root, std::int16_t topLevel);
// Folders on pseudo file systems (ListWalkedFolder) are passed over, the root too.
void ScanFolder(ScanWalk& walk, const std::string& root, std::int16_t topLevel);
// The same for a root that its Windows-form path may not reach, listed through realRoot.
void ScanFolder(ScanWalk& walk, const std::string& root, const std::string& realRoot, std::int16_t topLevel);
void StopScan(ScanState& state);
void ScanFolderRealtime(ScanWalk& walk, std::string& folder);
void ShowScanReport(ScanWalk& walk);

std::string EnsureBackslash(const std::string& path);
std::string TrimAtNull(const std::string& text);
std::string ShortenPath(const std::string& path, std::int32_t maximum);
std::int32_t ListFolderFiles(const std::string& folder, std::vector<std::string>& list);

// Adds delta to a counter held as decimal text.
void AdvanceCounter(std::string& counter, std::int64_t delta);

} // namespace basScan
