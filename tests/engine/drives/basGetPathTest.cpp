// Tests of the drive lists, the lock status and the Quick Scan folders on sandbox drive tables.
#include "engine/drives/basGetPath.h"
#include "engine/scan/ScanState.h"

#include "platform/Drives.h"
#include "tests/engine/drives/RecordingDriveListWindow.h"
#include "tests/support/SandboxDrive.h"

#include <algorithm>
#include <array>
#include <gtest/gtest.h>

namespace {

using platform::DriveTable;
using platform::DriveType;

// A named vector makes EXPECT_EQ compare vector against vector rather than against a braced list.
const std::vector<std::string> NoRoots;

class DriveListsTest : public testing::Test {
protected:
    // Makes a folder "drive-<letter>" inside the sandbox to back that drive letter in the table.
    std::string folderFor(char letter) const
    {
        return sandbox.folder().makeFolder(std::string("drive-") + letter).string();
    }

    ovtest::SandboxDrive sandbox;
    RecordingDriveListWindow window;
    ScanState state;
};

TEST_F(DriveListsTest, ListsFixedThenRemovableThenCdromDrives)
{
    sandbox.use(DriveTable::fromText("C: " + folderFor('C') + " fixed\n" + "D: " + folderFor('D') + " fixed\n"
        + "E: " + folderFor('E') + " cdrom\n" + "F: " + folderFor('F') + " removable\n"));
    // Stale entries in both window lists, and five stale roots against four drives, check that
    // RefreshDrives replaces the lists instead of appending.
    window.driveList = { "stale" };
    window.lockRows = { { "stale", "stale", 1 } };
    state.ScanDriveRoots = { "X:\\", "Y:\\", "Z:\\", "W:\\", "V:\\" };

    basGetPath::RefreshDrives(window, state);

    // Fixed drives come first, then removable, then CD-ROM, whatever the letters, so F is listed
    // before E.
    const std::vector<std::string> order { "C:\\", "D:\\", "F:\\", "E:\\" };
    EXPECT_EQ(window.driveList, order);
    EXPECT_EQ(state.ScanDriveRoots, order);
    // Only the fixed and removable drives get lock rows; the CD-ROM drive E gets none.
    const std::vector<LockRow> rows {
        { "C:\\", "UnProtected", 0 },
        { "D:\\", "UnProtected", 0 },
        { "F:\\", "UnProtected", 0 },
    };
    EXPECT_EQ(window.lockRows, rows);
}

// Remote, RAM-disk and unknown drives give neither a root nor a lock row, leaving only C.
TEST_F(DriveListsTest, SkipsNetworkAndRamDrives)
{
    DriveTable table;
    table.addDrive(folderFor('C'), DriveType::Fixed);
    table.addDrive(folderFor('D'), DriveType::Remote);
    table.addDrive(folderFor('E'), DriveType::RamDisk);
    table.addDrive(folderFor('F'), DriveType::Unknown);
    sandbox.use(table);

    basGetPath::RefreshDrives(window, state);

    EXPECT_EQ(state.ScanDriveRoots, std::vector<std::string> { "C:\\" });
    EXPECT_EQ(window.lockRows.size(), 1u);
}

// An empty table clears the root list set beforehand.
TEST_F(DriveListsTest, NoDrivesGiveEmptyLists)
{
    sandbox.use(DriveTable());
    state.ScanDriveRoots = { "C:\\" };
    basGetPath::RefreshDrives(window, state);
    EXPECT_EQ(state.ScanDriveRoots, NoRoots);
    EXPECT_TRUE(window.lockRows.empty());
}

// Each lister returns "Z:\\" only when the last root it listed is Z; the CD-ROM lister lists Y and
// still returns "Nothing".
TEST_F(DriveListsTest, ListersReturnTheLastRootOnlyWhenItIsZ)
{
    sandbox.use(DriveTable::fromText("C: " + folderFor('C') + " fixed\n" + "Y: " + folderFor('Y') + " cdrom\n"
        + "Z: " + folderFor('Z') + " fixed\n"));
    EXPECT_EQ(basGetPath::ListFixedDrives(window), "Z:\\");
    EXPECT_EQ(basGetPath::ListCdromDrives(window), "Nothing");
    EXPECT_EQ(basGetPath::ListRemovableDrives(window), "Nothing");
    // The three listers append to the same window list, in the order they were called.
    EXPECT_EQ(window.driveList, (std::vector<std::string> { "C:\\", "Z:\\", "Y:\\" }));
    // The CD-ROM drive has no lock row.
    EXPECT_EQ(window.lockRows.size(), 2u);
}

TEST_F(DriveListsTest, TheOlderRemovableListerListsEachRemovableDriveOnce)
{
    sandbox.use(DriveTable::fromText("C: " + folderFor('C') + " fixed\n" + "F: " + folderFor('F') + " removable\n"
        + "G: " + folderFor('G') + " removable\n" + "H: " + folderFor('H') + " cdrom\n"));
    // Lists F and G once each with their lock rows, skips the CD-ROM drive H, and returns
    // "Nothing".
    EXPECT_EQ(basGetPath::ListRemovableDrivesOld(window), "Nothing");
    EXPECT_EQ(window.driveList, (std::vector<std::string> { "F:\\", "G:\\" }));
    const std::vector<LockRow> rows { { "F:\\", "UnProtected", 0 }, { "G:\\", "UnProtected", 0 } };
    EXPECT_EQ(window.lockRows, rows);

    // With only a fixed drive left, the removable lister adds nothing.
    sandbox.use(DriveTable::fromText("C: " + folderFor('C') + " fixed\n"));
    window.driveList.clear();
    window.lockRows.clear();
    EXPECT_EQ(basGetPath::ListRemovableDrivesOld(window), "Nothing");
    EXPECT_EQ(window.driveList, NoRoots);
}

using QuickScanFoldersTest = DriveListsTest;

TEST_F(QuickScanFoldersTest, FillsTheFourFoldersInOrder)
{
    // The user-dirs file in the sandbox home sends the documents folder to Papers, and mapping C
    // to / puts every expected folder on drive C.
    sandbox.folder().write("home/.config/user-dirs.dirs", "XDG_DOCUMENTS_DIR=\"$HOME/Papers\"\n");
    sandbox.use(DriveTable::fromText("C: / fixed\n"));

    // Turns the home path into its drive-C form, e.g. /tmp/s/home becomes C:\tmp\s\home.
    std::string homeWin = "C:" + sandbox.home().string();
    std::replace(homeWin.begin(), homeWin.end(), '/', '\\');
    const std::array<std::string, 4> expected {
        "C:\\opt", // Program Files
        "C:\\usr", // the Windows folder
        homeWin + "\\Papers", // the user's documents
        "C:\\etc\\xdg\\autostart", // the all-users Startup folder
    };
    // The older routine fills them the same way.
    for (const auto fill : { &basGetPath::GetQuickScanFolders, &basGetPath::GetQuickScanFolders2 }) {
        // Reset before each routine, so each result comes from its own fill alone.
        state.QuickScanFolders = { "old", "old", "old", "old" };
        fill(state);
        EXPECT_EQ(state.QuickScanFolders, expected);
    }
}

TEST_F(QuickScanFoldersTest, FoldersOnNoDriveAreEmpty)
{
    state.QuickScanFolders = { "old", "old", "old", "old" };
    // With C backed by a sandbox folder instead of /, the second and fourth folders lie on no
    // drive and come back empty.
    sandbox.use(DriveTable::fromText("C: " + folderFor('C') + " fixed\n"));
    basGetPath::GetQuickScanFolders(state);
    EXPECT_EQ(state.QuickScanFolders[1], "");
    EXPECT_EQ(state.QuickScanFolders[3], "");
}

} // namespace
