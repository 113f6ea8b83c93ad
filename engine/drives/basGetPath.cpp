// Drive and folder lists: the roots a Full Scan walks, the four Quick Scan folders and
// the drives with their lock status for the drive-lock panel.
#include "engine/drives/basGetPath.h"

#include "engine/drives/DriveListWindow.h"
#include "engine/scan/ScanState.h"

#include "engine/files/basFileDriveLock.h"
#include "engine/files/basFile.h"
#include "engine/files/basLain.h"
#include "platform/Drives.h"
#include "platform/FileSystem.h"
#include "platform/SpecialFolders.h"

namespace basGetPath {

namespace {

    // Lock folders that two other antivirus products leave on a root; the first name
    // carries a Greek capital delta.
    const std::string ForeignLockFolders[] = {
        "autorun.inf\\con\\aux\\nul.  This autorun.inf is LOCKED by TARV\xCE\x94V to protect your Flash-Disk from "
        "virus "
        "infection.",
        "autorun.inf\\aux.skordan\\data\\nul. Folder ini sudah diproteksi Skordan Antivirus",
    };

    constexpr std::int32_t DriveIcon = 0;

    enum class Rows { LockList, None };

    // A and B are floppy letters and are never examined.
    std::string listDrives(DriveListWindow& window, platform::DriveType type, Rows rows)
    {
        std::string last;
        for (char letter = 'C'; letter <= 'Z'; ++letter) {
            const std::string root = std::string(1, letter) + ":\\";
            if (platform::DriveTable::current().typeOf(root) != type) {
                last = "Nothing";
                continue;
            }
            window.addDriveListItem(root);
            if (rows == Rows::LockList)
                window.addLockRow(root, GetLockStatus(root), DriveIcon);
            last = root;
        }
        return last;
    }

} // namespace

void RefreshDrives(DriveListWindow& window, ScanState& state)
{
    window.clearDriveList();
    window.clearLockRows();
    ListFixedDrives(window);
    ListRemovableDrives(window);
    ListCdromDrives(window);

    const std::int32_t count = window.driveListCount();
    state.ScanDriveRoots.clear();
    for (std::int32_t i = 0; i < count; ++i)
        state.ScanDriveRoots.push_back(window.driveListItem(i));
}

std::string ListFixedDrives(DriveListWindow& window)
{
    return listDrives(window, platform::DriveType::Fixed, Rows::LockList);
}

std::string ListRemovableDrives(DriveListWindow& window)
{
    return listDrives(window, platform::DriveType::Removable, Rows::LockList);
}

std::string ListRemovableDrivesOld(DriveListWindow& window)
{
    // One call lists every removable drive; a call for each drive met would list each of
    // them as often as there are removable drives.
    for (char letter = 'C'; letter <= 'Z'; ++letter) {
        if (platform::DriveTable::current().typeOf(std::string(1, letter) + ":\\") == platform::DriveType::Removable)
            return ListRemovableDrives(window);
    }
    return "Nothing";
}

std::string ListCdromDrives(DriveListWindow& window)
{
    return listDrives(window, platform::DriveType::CdRom, Rows::None);
}

std::string GetLockStatus(const std::string& root)
{
    for (const std::string& folder : ForeignLockFolders) {
        if (platform::IsDirectory(root + folder))
            return "Protected";
    }
    if (basFile::PathExists(root + basFile::OwnLockFolder) == OvTrue)
        return "Protected By Harbex";
    return "UnProtected";
}

void GetQuickScanFolders(ScanState& state)
{
    state.QuickScanFolders[0] = basLain::GetSpecialFolder(platform::CsidlProgramFiles);
    state.QuickScanFolders[1] = basLain::GetSpecialFolder(platform::CsidlWindows);
    state.QuickScanFolders[2] = basLain::GetSpecialFolder(platform::CsidlPersonal);
    state.QuickScanFolders[3] = basLain::GetSpecialFolder(platform::CsidlCommonStartup);
}

void GetQuickScanFolders2(ScanState& state) { GetQuickScanFolders(state); }

} // namespace basGetPath
