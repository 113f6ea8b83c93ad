// The locker module's folder helpers on a sandbox drive.
#include "tools/folder-locker/modChangeFolderIco.h"
#include "platform/Attributes.h"
#include "tests/tools/folder-locker/FolderSnapshot.h"

#include <gtest/gtest.h>

using namespace lockertest;
using namespace platform;

TEST(modChangeFolderIco, FolderAndPathExistence)
{
    ovtest::SandboxDrive sandbox;
    sandbox.write("box\\file.txt", "x");
    // FolderExists holds only for a directory, while PathExistsByDir accepts a file as well; both
    // are false for a missing entry.
    const std::string box = ovtest::SandboxDrive::win("box");
    EXPECT_TRUE(modChangeFolderIco::FolderExists(box));
    EXPECT_FALSE(modChangeFolderIco::FolderExists(box + "\\file.txt"));
    EXPECT_FALSE(modChangeFolderIco::FolderExists(box + "\\gone"));
    EXPECT_TRUE(modChangeFolderIco::PathExistsByDir(box));
    EXPECT_TRUE(modChangeFolderIco::PathExistsByDir(box + "\\file.txt"));
    EXPECT_FALSE(modChangeFolderIco::PathExistsByDir(box + "\\gone"));
    // A path of only spaces counts as no path, the same as the empty string.
    EXPECT_FALSE(modChangeFolderIco::PathExistsByDir("   "));
    EXPECT_FALSE(modChangeFolderIco::PathExistsByDir(""));
}

TEST(modChangeFolderIco, AttributeSettersAndTheLockedTest)
{
    ovtest::SandboxDrive sandbox;
    sandbox.makeFolder("box");
    const std::string box = ovtest::SandboxDrive::win("box");
    // Setting read-only keeps the directory bit, so the attributes read back as exactly directory
    // plus read-only.
    EXPECT_TRUE(modChangeFolderIco::SetFolderReadOnly(box));
    EXPECT_EQ(GetAttributes(box), AttributeDirectory | AttributeReadOnly);
    sandbox.write("box\\inside.txt", "a read-only folder still takes files");
    // On a file the setter reports false, so it acts only on folders.
    EXPECT_FALSE(modChangeFolderIco::SetFolderReadOnly(box + "\\inside.txt"));
    // The check below shows this replaces rather than adds: the read-only bit set above is gone,
    // leaving directory, system and hidden.
    modChangeFolderIco::SetSystemHidden(box);
    EXPECT_EQ(GetAttributes(box), AttributeDirectory | AttributeSystem | AttributeHidden);
    modChangeFolderIco::SetSystemHidden(box + "\\gone"); // errors ignored

    // Locked means the system bit is set, whatever else is. System alone or with archive is
    // locked, while read-only, hidden, or archive with hidden is not.
    const std::pair<std::uint32_t, bool> cases[] = {
        { 0, false },
        { AttributeReadOnly, false },
        { AttributeHidden, false },
        { AttributeSystem, true },
        { AttributeSystem | AttributeHidden | AttributeReadOnly, true },
        { AttributeSystem | AttributeArchive, true },
        { AttributeSystem | AttributeHidden | AttributeReadOnly | AttributeArchive, true },
        { AttributeArchive | AttributeHidden, false },
    };
    for (const auto& [attributes, locked] : cases) {
        // Each case writes the whole attribute set, so no bit carries over from the case before.
        ASSERT_TRUE(SetAttributes(box, attributes));
        EXPECT_EQ(modChangeFolderIco::IsLockedByAttributes(box), locked) << attributes;
    }
    // A file with the system bit still reads as unlocked, so the helper also requires a folder.
    ASSERT_TRUE(SetAttributes(box + "\\inside.txt", AttributeSystem));
    EXPECT_FALSE(modChangeFolderIco::IsLockedByAttributes(box + "\\inside.txt")) << "a file is no folder";
    // A missing path reads as unlocked rather than failing.
    EXPECT_FALSE(modChangeFolderIco::IsLockedByAttributes(box + "\\gone"));
}

// WriteIniValue returns -1 when it writes and 0 when it cannot. ReadIniValue returns the empty
// string for a missing key or file.
TEST(modChangeFolderIco, IniValuesWrittenIntoDesktopIniKeepItsOtherLinesAndAttributes)
{
    ovtest::SandboxDrive sandbox;
    sandbox.write("box\\Desktop.ini", "[.ShellClassInfo]\r\nInfoTip=mine\r\n");
    const std::string ini = ovtest::SandboxDrive::win("box\\Desktop.ini");
    // Hidden and system are set first so the check after the write can show the write leaves them
    // in place.
    ASSERT_TRUE(SetAttributes(ini, AttributeHidden | AttributeSystem));

    // The new key goes at the end of its section with CRLF line ends, and the InfoTip line stays.
    EXPECT_EQ(modChangeFolderIco::WriteIniValue(".ShellClassInfo", "IconResource", "box.ico,0", ini), -1);
    EXPECT_EQ(ReadAll(sandbox.folder().path() / "box" / "Desktop.ini"),
        "[.ShellClassInfo]\r\nInfoTip=mine\r\nIconResource=box.ico,0\r\n");
    EXPECT_EQ(GetAttributes(ini), AttributeHidden | AttributeSystem);
    // Section and key names match without regard to case.
    EXPECT_EQ(modChangeFolderIco::ReadIniValue(".shellclassinfo", "iconresource", ini), "box.ico,0");
    EXPECT_EQ(modChangeFolderIco::ReadIniValue(".ShellClassInfo", "Missing", ini), "");
    EXPECT_EQ(modChangeFolderIco::ReadIniValue(".ShellClassInfo", "InfoTip", ini + ".gone"), "");

    // A 300-character value comes back as its first 254 characters.
    EXPECT_EQ(modChangeFolderIco::WriteIniValue("Long", "Value", std::string(300, 'v'), ini), -1);
    EXPECT_EQ(modChangeFolderIco::ReadIniValue("Long", "Value", ini), std::string(254, 'v'));

    // Writing to a file that does not exist yet, in an existing folder, creates it.
    const std::string fresh = ovtest::SandboxDrive::win("box\\new.ini");
    EXPECT_EQ(modChangeFolderIco::WriteIniValue("S", "K", "V", fresh), -1);
    EXPECT_EQ(modChangeFolderIco::ReadIniValue("S", "K", fresh), "V");

    // A read-only file, a missing folder and a key holding '=' each make the write return 0, and
    // the Desktop.ini bytes stay as they were.
    ASSERT_TRUE(SetAttributes(ini, AttributeReadOnly));
    const std::string before = ReadAll(sandbox.folder().path() / "box" / "Desktop.ini");
    EXPECT_EQ(modChangeFolderIco::WriteIniValue(".ShellClassInfo", "InfoTip", "changed", ini), 0);
    EXPECT_EQ(modChangeFolderIco::WriteIniValue("S", "K", "V", ovtest::SandboxDrive::win("gone\\x.ini")), 0);
    EXPECT_EQ(modChangeFolderIco::WriteIniValue("S", "K=", "V", fresh), 0);
    EXPECT_EQ(ReadAll(sandbox.folder().path() / "box" / "Desktop.ini"), before);
}
