// Tests of the drive lock and unlock on a sandbox removable drive, with the lock status
// that the drive list shows for each outcome.
#include "engine/files/basFileDriveLock.h"
#include "engine/drives/basGetPath.h"
#include "engine/scan/ScanState.h"

#include "platform/Attributes.h"
#include "platform/Drives.h"
#include "tests/engine/drives/RecordingDriveListWindow.h"
#include "tests/support/SandboxDrive.h"

#include <fstream>
#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;
using platform::DriveTable;

const std::string TarvLock
    = "autorun.inf/con/aux/nul.  This autorun.inf is LOCKED by TARV\xCE\x94V to protect your Flash-Disk from virus "
      "infection.";
const std::string SkordanLock = "autorun.inf/aux.skordan/data/nul. Folder ini sudah diproteksi Skordan Antivirus";
// The chain LockDrive makes and UnlockDrive removes. GetLockStatus gives the status naming this
// program's lock only while this folder exists.
const std::string OwnLock = "autorun.inf/aux/con/nul.[Harbex] This Folder is Protected By Corvenna-Lustrade [Harbex].";

// Each test gets a sandbox whose drive table holds a fixed C: and one removable drive. The tests
// reach the removable drive as D:, and its host folder is `drive`.
class DriveLockTest : public testing::Test {
protected:
    // The drive's folder carries blanks, quotes and command characters: nothing of it may
    // be read as a command.
    DriveLockTest()
        : drive(sandbox.folder().makeFolder("flash \"disk\" & del ; $(x)"))
    {
        // The table is replaced from text before the removable drive is added, so C: is the only
        // drive already in it.
        sandbox.use(DriveTable::fromText("C: " + sandbox.folder().makeFolder("c").string() + " fixed\n"));
        DriveTable::current().addDrive(drive, platform::DriveType::Removable);
    }

    // Reads the attributes through the Windows-style path of the drive, not through the host
    // folder.
    std::uint32_t autorunAttributes() const { return platform::GetAttributes(Root + "autorun.inf"); }

    const std::string Root = "D:\\";
    ovtest::SandboxDrive sandbox;
    fs::path drive;
};

// Round trip: locking makes the own chain with autorun.inf marked system and hidden, and unlocking
// removes autorun.inf entirely.
TEST_F(DriveLockTest, LockThenUnlockAnUnprotectedDrive)
{
    ASSERT_EQ(basGetPath::GetLockStatus(Root), "UnProtected");

    basFile::LockDrive(Root);
    EXPECT_TRUE(fs::is_directory(drive / OwnLock));
    // The directory bit is masked out because autorun.inf is a folder here. After that, exactly
    // system and hidden must be set.
    EXPECT_EQ(
        autorunAttributes() & ~platform::AttributeDirectory, platform::AttributeSystem | platform::AttributeHidden);
    EXPECT_EQ(basGetPath::GetLockStatus(Root), "Protected By Harbex");

    basFile::UnlockDrive(Root);
    // symlink_status makes a dangling link left at autorun.inf still count as existing.
    EXPECT_FALSE(fs::exists(fs::symlink_status(drive / "autorun.inf")));
    EXPECT_EQ(basGetPath::GetLockStatus(Root), "UnProtected");
}

TEST_F(DriveLockTest, LockedDriveShowsInTheLockList)
{
    basFile::LockDrive(Root);
    RecordingDriveListWindow window;
    ScanState state;
    basGetPath::RefreshDrives(window, state);
    // One row per drive in table order, C: first, each with its lock status.
    const std::vector<LockRow> rows { { "C:\\", "UnProtected", 0 }, { "D:\\", "Protected By Harbex", 0 } };
    EXPECT_EQ(window.lockRows, rows);
}

// Each foreign lock shows as plain Protected. LockDrive removes it before making its own chain,
// and the unlock at the end of each pass leaves the drive bare for the next foreign lock.
TEST_F(DriveLockTest, ForeignLocksShowAsProtectedAndLockingReplacesThem)
{
    for (const std::string& foreign : { TarvLock, SkordanLock }) {
        SCOPED_TRACE(foreign);
        fs::create_directories(drive / foreign);
        EXPECT_EQ(basGetPath::GetLockStatus(Root), "Protected");

        basFile::LockDrive(Root);
        EXPECT_FALSE(fs::exists(drive / foreign));
        EXPECT_TRUE(fs::is_directory(drive / OwnLock));
        EXPECT_EQ(basGetPath::GetLockStatus(Root), "Protected By Harbex");
        basFile::UnlockDrive(Root);
    }
}

// With a foreign and the own chain both present, the status is plain Protected, so the foreign
// names are checked first.
TEST_F(DriveLockTest, ForeignLockIsTestedBeforeTheOwnLock)
{
    basFile::LockDrive(Root);
    fs::create_directories(drive / SkordanLock);
    EXPECT_EQ(basGetPath::GetLockStatus(Root), "Protected");
}

// A file at the foreign lock's last name does not count. Only a folder there marks a lock.
TEST_F(DriveLockTest, ForeignLockNamesMustBeFolders)
{
    fs::create_directories(drive / "autorun.inf/aux.skordan/data");
    std::ofstream(drive / SkordanLock) << "a file, not a lock folder";
    EXPECT_EQ(basGetPath::GetLockStatus(Root), "UnProtected");
}

// A plain autorun.inf file takes the name the chain needs, so LockDrive makes no chain and leaves
// the file with exactly system and hidden set. UnlockDrive then keeps the file.
TEST_F(DriveLockTest, AutorunFileBlocksTheLockAndIsLeftHidden)
{
    sandbox.folder().write(drive.filename().string() + "/autorun.inf", "[autorun]\nopen=x.exe\n");

    basFile::LockDrive(Root);

    ASSERT_TRUE(fs::is_regular_file(drive / "autorun.inf"));
    EXPECT_EQ(autorunAttributes(), platform::AttributeSystem | platform::AttributeHidden);
    EXPECT_EQ(basGetPath::GetLockStatus(Root), "UnProtected");

    basFile::UnlockDrive(Root);
    EXPECT_TRUE(fs::is_regular_file(drive / "autorun.inf"));
}

// Unlock deletes the whole tree under autorun.inf, even files placed inside the lock afterwards,
// and nothing beside it.
TEST_F(DriveLockTest, UnlockRemovesEverythingBelowAutorun)
{
    basFile::LockDrive(Root);
    sandbox.folder().write(drive.filename().string() + "/autorun.inf/aux/planted.exe", "MZ");
    sandbox.folder().write(drive.filename().string() + "/keep.txt", "kept");

    basFile::UnlockDrive(Root);

    EXPECT_FALSE(fs::exists(drive / "autorun.inf"));
    EXPECT_TRUE(fs::exists(drive / "keep.txt"));
}

// When autorun.inf is a link to a folder elsewhere, unlock removes only the link, and the folder
// it pointed to keeps its files.
TEST_F(DriveLockTest, UnlockRemovesALinkWithoutFollowingIt)
{
    const fs::path outside = sandbox.folder().makeFolder("outside");
    sandbox.folder().write("outside/precious.doc", "data");
    fs::create_directory_symlink(outside, drive / "autorun.inf");

    basFile::UnlockDrive(Root);

    EXPECT_FALSE(fs::exists(fs::symlink_status(drive / "autorun.inf")));
    EXPECT_TRUE(fs::exists(outside / "precious.doc"));
}

// A letter absent from the drive table maps to no folder. Nothing is created in the sandbox, and
// the status stays UnProtected.
TEST_F(DriveLockTest, LockOfADriveNotInTheTableMakesNothing)
{
    basFile::LockDrive("Q:\\");
    EXPECT_EQ(basGetPath::GetLockStatus("Q:\\"), "UnProtected");
    EXPECT_FALSE(fs::exists(sandbox.folder().path() / "autorun.inf"));
}

} // namespace
