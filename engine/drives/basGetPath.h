#pragma once
// Paths and drives: cuts a Windows-form path into its parts, and lists the roots a Full
// Scan walks, the four Quick Scan folders and the drives with their lock status for the
// drive-lock panel.
#include <cstdint>
#include <string>

class DriveListWindow;
struct ScanState;

namespace basGetPath {

// One part of a Windows-form path: 1 file name, 2 name without extension, 3 extension,
// 4 folder part, 5 drive, 6 holding folder, 7 first folder below the root, 8 holding
// folder and file name, 9 root and first folder, 10 the path itself.
std::string GetPathPart(const std::string& path, std::int32_t part);

// Rebuilds the hidden drive list, the lock rows and the Full Scan roots: fixed drives,
// then removable drives, then CD-ROM drives, each group in letter order.
void RefreshDrives(DriveListWindow& window, ScanState& state);

// Each lister returns the last root it added, or "Nothing" when the last letter it
// examined was of another type.
std::string ListFixedDrives(DriveListWindow& window);
std::string ListRemovableDrives(DriveListWindow& window);
// The older removable-drive lister: on meeting a removable drive it lists them all with
// ListRemovableDrives, once, and gives its result; "Nothing" when it meets none.
std::string ListRemovableDrivesOld(DriveListWindow& window);
// CD-ROM drives go to the hidden list only; they cannot be locked.
std::string ListCdromDrives(DriveListWindow& window);

// "Protected", "Protected By Harbex" or "UnProtected".
std::string GetLockStatus(const std::string& root);

void GetQuickScanFolders(ScanState& state);
// The same, for the older Quick Scan routine.
void GetQuickScanFolders2(ScanState& state);

} // namespace basGetPath
