#pragma once
// Drive and folder lists: the roots a Full Scan walks, the four Quick Scan folders and
// the drives with their lock status for the drive-lock panel.
#include "engine/drives/DriveListWindow.h"
#include "engine/scan/ScanState.h"

#include <string>

namespace basGetPath {

// Rebuilds the hidden drive list, the lock rows and the Full Scan roots: fixed drives,
// then removable drives, then CD-ROM drives, each group in letter order.
void RefreshDrives(DriveListWindow& window, ScanState& state);

// Each lister returns the last root it added, or "Nothing" when the last letter it
// examined was of another type.
std::string ListFixedDrives(DriveListWindow& window);
std::string ListRemovableDrives(DriveListWindow& window);
// CD-ROM drives go to the hidden list only; they cannot be locked.
std::string ListCdromDrives(DriveListWindow& window);

// "Protected", "Protected By Harbex" or "UnProtected".
std::string GetLockStatus(const std::string& root);

void GetQuickScanFolders(ScanState& state);

} // namespace basGetPath
