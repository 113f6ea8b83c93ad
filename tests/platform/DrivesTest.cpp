// Drive table: the table file, case-insensitive lookup on a sandbox drive, and the way back.
#include "platform/Drives.h"
#include "tests/support/SandboxDrive.h"

#include <gtest/gtest.h>

using platform::DriveTable;
using platform::DriveType;

TEST(DriveTableFile, ReadsLettersFoldersTypesAndVolumeNames)
{
    const auto table = DriveTable::fromText("e: /media/stick removable  My Stick \r\n"
                                            "# comment\n"
                                            "\n"
                                            "C: /srv/c fixed\n"
                                            "D: /mnt/cd CDROM\n"
                                            "C: /elsewhere fixed\n" // a second C: is ignored
                                            "F: relative fixed\n" // folders are absolute
                                            "G: /g floppy\n" // unknown type
                                            "HH: /h fixed\n"
                                            "1: /one fixed\n");
    ASSERT_EQ(table.drives().size(), 3u);
    EXPECT_EQ(table.drives()[0].letter, 'C');
    EXPECT_EQ(table.drives()[0].folder, "/srv/c");
    EXPECT_EQ(table.drives()[1].letter, 'D');
    EXPECT_EQ(table.drives()[1].type, DriveType::CdRom);
    EXPECT_EQ(table.drives()[2].letter, 'E');
    EXPECT_EQ(table.drives()[2].type, DriveType::Removable);
    EXPECT_EQ(table.volumeNameOf("E:\\"), "My Stick");
    EXPECT_EQ(table.volumeNameOf("e:"), "My Stick");
    EXPECT_EQ(table.volumeNameOf("Q:\\"), "");
}

TEST(DriveTableFile, MissingFileGivesAnEmptyTable)
{
    EXPECT_TRUE(DriveTable::fromFile("/nonexistent/orvalis/table").drives().empty());
}

TEST(DriveTable, TypeOfRoots)
{
    const auto table = DriveTable::fromText("C: / fixed\nD: /media/cd cdrom\n");
    const struct {
        const char* root;
        DriveType type;
    } cases[] = {
        { "C:\\", DriveType::Fixed },
        { "c:\\", DriveType::Fixed },
        { "C:", DriveType::Fixed },
        { "D:\\", DriveType::CdRom },
        { "Q:\\", DriveType::NoRootDir },
        { "C:\\Windows\\", DriveType::NoRootDir },
        { "", DriveType::NoRootDir },
        { "\\\\server\\share\\", DriveType::NoRootDir },
    };
    for (const auto& c : cases)
        EXPECT_EQ(table.typeOf(c.root), c.type) << c.root;
}

TEST(DriveTable, AddDriveTakesTheNextFreeLetter)
{
    auto table = DriveTable::fromText("C: / fixed\nE: /media/e removable\n");
    EXPECT_EQ(table.addDrive("/media/x", DriveType::Removable), 'D');
    EXPECT_EQ(table.addDrive("/media/y", DriveType::Removable), 'F');
    EXPECT_EQ(table.drives()[1].letter, 'D');
    for (char letter = 'G'; letter <= 'Z'; ++letter)
        ASSERT_TRUE(table.addDrive("/media/z", DriveType::Fixed));
    EXPECT_FALSE(table.addDrive("/media/full", DriveType::Fixed));
}

TEST(DriveTable, ToWindowsPicksTheDeepestDrive)
{
    const auto table = DriveTable::fromText("C: / fixed\nE: /media/stick removable\nF: /media/stick/inner fixed\n");
    const struct {
        const char* linux;
        const char* windows;
    } cases[] = {
        { "/", "C:\\" },
        { "/home/me/file.txt", "C:\\home\\me\\file.txt" },
        { "/media/stick", "E:\\" },
        { "/media/stick/", "E:\\" },
        { "/media/stick/a/../b", "E:\\b" },
        { "/media/stickier/x", "C:\\media\\stickier\\x" },
        { "/media/stick/inner/deep", "F:\\deep" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(table.toWindows(c.linux), c.windows) << c.linux;
    EXPECT_FALSE(table.toWindows("relative/path"));
    EXPECT_FALSE(DriveTable::fromText("D: /media/d fixed").toWindows("/home"));
}

class SandboxLookup : public ::testing::Test {
protected:
    std::filesystem::path linux(const std::string& winPath) const
    {
        return DriveTable::current().toLinux(winPath).value_or("<none>");
    }
    std::filesystem::path root() const { return sandbox.folder().path(); }

    ovtest::SandboxDrive sandbox;
};

TEST_F(SandboxLookup, ResolvesEachComponentIgnoringCase)
{
    sandbox.folder().write("Program Files/Orvalis/Setting.ini", "x");
    EXPECT_EQ(linux("C:\\program files\\ORVALIS\\setting.INI"), root() / "Program Files/Orvalis/Setting.ini");
    EXPECT_EQ(linux("c:/Program Files/Orvalis/Setting.ini"), root() / "Program Files/Orvalis/Setting.ini");
    EXPECT_EQ(linux("\\\\.\\C:\\PROGRAM FILES"), root() / "Program Files");
    EXPECT_EQ(linux("C:\\"), root());
    EXPECT_EQ(linux("C:"), root());
}

TEST_F(SandboxLookup, ExactMatchWinsThenTheFirstSortedName)
{
    sandbox.folder().write("data/README", "1");
    sandbox.folder().write("data/ReadMe", "2");
    sandbox.folder().write("data/readme", "3");
    EXPECT_EQ(linux("C:\\data\\ReadMe"), root() / "data/ReadMe");
    EXPECT_EQ(linux("C:\\data\\rEADME"), root() / "data/README");
}

TEST_F(SandboxLookup, MissingPartsAreKeptAsWrittenSoNewFilesCanBeMade)
{
    sandbox.folder().makeFolder("Quarantine");
    EXPECT_EQ(linux("C:\\QUARANTINE\\New.Ovqr"), root() / "Quarantine/New.Ovqr");
    EXPECT_EQ(linux("C:\\NoSuch\\Sub\\File"), root() / "NoSuch/Sub/File");
}

TEST_F(SandboxLookup, DotDotNeverLeavesTheDrive)
{
    EXPECT_EQ(linux("C:\\..\\..\\etc\\passwd"), root() / "etc/passwd");
    EXPECT_EQ(linux("C:\\a\\.\\b\\..\\c"), root() / "a/c");
}

TEST_F(SandboxLookup, PathsOnNoDriveHaveNoLinuxForm)
{
    for (const char* path : { "D:\\file", "file.txt", "\\dir\\file", "\\\\server\\share\\x", "" })
        EXPECT_FALSE(DriveTable::current().toLinux(path)) << path;
    EXPECT_FALSE(DriveTable::current().toLinux(std::string("C:\\a\0b", 6)));
}

TEST_F(SandboxLookup, RealPathsAreTheirOwnLinuxForm)
{
    // Not resolved against the drive or the letter case on disk, and on no drive at all.
    sandbox.folder().write("Dir/file", "x");
    const std::string outside = "/elsewhere/DIR/back\\slash";
    EXPECT_EQ(linux(outside), outside);
    EXPECT_EQ(DriveTable::current().toLinuxAsWritten(outside), outside);
    EXPECT_EQ(linux((root() / "DIR/FILE").string()), root() / "DIR/FILE");
    EXPECT_FALSE(DriveTable::current().toLinux(std::string("/a\0b", 4)));
}

TEST(DriveTableFromMounts, RootIsTheFixedDriveC)
{
    const auto table = DriveTable::fromMounts();
    ASSERT_FALSE(table.drives().empty());
    EXPECT_EQ(table.drives()[0].letter, 'C');
    EXPECT_EQ(table.drives()[0].folder, "/");
    EXPECT_EQ(table.typeOf("C:\\"), DriveType::Fixed);
}
