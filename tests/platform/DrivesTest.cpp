// Drive table: the table file, case-insensitive lookup on a sandbox drive, and the way back.
#include "platform/Drives.h"
#include "tests/support/SandboxDrive.h"
#include "tests/support/TempFolder.h"

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

using platform::DriveTable;
using platform::DriveType;

// Of the ten lines only three survive: the comment and blank lines, the second C:, the relative
// folder, the unknown type and the letters that are not a single A to Z are all dropped. Letter
// and type are read in either case, and the volume name is the rest of the line with its trailing
// spaces and CR removed.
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
    // The drives come out sorted by letter: e: is written first but sits at index 2.
    ASSERT_EQ(table.drives().size(), 3u);
    EXPECT_EQ(table.drives()[0].letter, 'C');
    EXPECT_EQ(table.drives()[0].folder, "/srv/c");
    EXPECT_EQ(table.drives()[1].letter, 'D');
    EXPECT_EQ(table.drives()[1].type, DriveType::CdRom);
    EXPECT_EQ(table.drives()[2].letter, 'E');
    EXPECT_EQ(table.drives()[2].type, DriveType::Removable);
    // The root may come with or without its backslash and in either case; a letter not in the
    // table gives an empty name.
    EXPECT_EQ(table.volumeNameOf("E:\\"), "My Stick");
    EXPECT_EQ(table.volumeNameOf("e:"), "My Stick");
    EXPECT_EQ(table.volumeNameOf("Q:\\"), "");
}

TEST(DriveTableFile, MissingFileGivesAnEmptyTable)
{
    // A missing table file is not an error, just no drives.
    EXPECT_TRUE(DriveTable::fromFile("/nonexistent/orvalis/table").drives().empty());
}

// Only a bare root of a listed letter gets its type; a letter not in the table, a root followed by
// a path, an empty string or a share all give NoRootDir.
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

// With C and E taken, the first new drive gets D and the second F, and drives()[1] being D shows
// the table stays sorted. Filling G to Z leaves no letter, and the next add fails even though A
// and B are free, so those two are never handed out.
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

// The drive whose folder is the longest whole-component prefix wins. /media/stickier stays on C
// because "stick" must end at a separator, and /media/stick/inner/deep goes to F rather than E.
// The path is normalised first, so a trailing slash or a/../b makes no difference. A relative
// path, or one under no drive, has no Windows form.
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

// Among names that differ only in case, an exact match wins; otherwise rEADME gets README, the
// first of the three in sorted byte order.
TEST_F(SandboxLookup, ExactMatchWinsThenTheFirstSortedName)
{
    sandbox.folder().write("data/README", "1");
    sandbox.folder().write("data/ReadMe", "2");
    sandbox.folder().write("data/readme", "3");
    EXPECT_EQ(linux("C:\\data\\ReadMe"), root() / "data/ReadMe");
    EXPECT_EQ(linux("C:\\data\\rEADME"), root() / "data/README");
}

// A component with no match on disk keeps the case it was written in, and so does everything after
// it, as NoSuch/Sub/File shows.
TEST_F(SandboxLookup, MissingPartsAreKeptAsWrittenSoNewFilesCanBeMade)
{
    sandbox.folder().makeFolder("Quarantine");
    EXPECT_EQ(linux("C:\\QUARANTINE\\New.Ovqr"), root() / "Quarantine/New.Ovqr");
    EXPECT_EQ(linux("C:\\NoSuch\\Sub\\File"), root() / "NoSuch/Sub/File");
}

// A .. at the drive root stays at the root, so this path lands inside the sandbox and not on the
// real /etc.
TEST_F(SandboxLookup, DotDotNeverLeavesTheDrive)
{
    EXPECT_EQ(linux("C:\\..\\..\\etc\\passwd"), root() / "etc/passwd");
    EXPECT_EQ(linux("C:\\a\\.\\b\\..\\c"), root() / "a/c");
}

TEST_F(SandboxLookup, PathsOnNoDriveHaveNoLinuxForm)
{
    // The std::string built with an explicit length keeps its embedded NUL, and such a path is
    // refused rather than cut short.
    for (const char* path : { "D:\\file", "file.txt", "\\dir\\file", "\\\\server\\share\\x", "" })
        EXPECT_FALSE(DriveTable::current().toLinux(path)) << path;
    EXPECT_FALSE(DriveTable::current().toLinux(std::string("C:\\a\0b", 6)));
}

TEST_F(SandboxLookup, RealPathsAreTheirOwnLinuxForm)
{
    // Not resolved against the drive or the letter case on disk, and on no drive at all.
    sandbox.folder().write("Dir/file", "x");
    // An absolute Linux path comes back unchanged, backslash included. A path inside the sandbox
    // given in the wrong case is not corrected either.
    const std::string outside = "/elsewhere/DIR/back\\slash";
    EXPECT_EQ(linux(outside), outside);
    EXPECT_EQ(DriveTable::current().toLinuxAsWritten(outside), outside);
    EXPECT_EQ(linux((root() / "DIR/FILE").string()), root() / "DIR/FILE");
    EXPECT_FALSE(DriveTable::current().toLinux(std::string("/a\0b", 4)));
}

// On the live system the mount at / becomes C: and is fixed.
TEST(DriveTableFromMounts, RootIsTheFixedDriveC)
{
    const auto table = DriveTable::fromMounts();
    ASSERT_FALSE(table.drives().empty());
    EXPECT_EQ(table.drives()[0].letter, 'C');
    EXPECT_EQ(table.drives()[0].folder, "/");
    EXPECT_EQ(table.typeOf("C:\\"), DriveType::Fixed);
}

// Mount tables read from made-up /proc, /sys and /dev trees.
class DriveTableFromMountTrees : public testing::Test {
protected:
    // fromMounts(roots) reads these made-up proc, sys and dev folders instead of the real ones.
    void SetUp() override
    {
        roots = { tree.makeFolder("proc"), tree.makeFolder("sys"), tree.makeFolder("dev") };
        // A stick with a partition (the flag sits on its disk), a whole-disk stick, a
        // fixed disk's partition and an optical disc.
        block("8:17", "sdb/sdb1", "1");
        block("8:32", "sdc", "1");
        block("8:48", "sdd/sdd1", "0");
        block("11:0", "sr0", "");
        tree.write("dev/sdb1", "");
        std::filesystem::create_directories(tree.path() / "dev/disk/by-label");
        // The label link uses the \x20 escape for a space and points at dev/sdb1. The test below
        // expects "My Stick", so the escape is decoded.
        std::filesystem::create_symlink("../../sdb1", tree.path() / "dev/disk/by-label/My\\x20Stick");
    }

    // A block device under sys/devices, linked from sys/dev/block; a partition's flag is
    // its disk's.
    void block(const std::string& number, const std::string& path, const std::string& removable)
    {
        tree.makeFolder("sys/devices/pci0/block/" + path);
        // The disk is the first component: "sdb/sdb1" gives "sdb". For "sdc", find returns npos
        // and substr keeps the whole name.
        const std::string disk = path.substr(0, path.find('/'));
        if (!removable.empty())
            tree.write("sys/devices/pci0/block/" + disk + "/removable", removable + "\n");
        std::filesystem::create_directories(tree.path() / "sys/dev/block");
        // sys/dev/block/<major:minor> links into sys/devices, as in sysfs. This is how a mount's
        // device number leads to its removable flag.
        std::filesystem::create_symlink(std::filesystem::path("../../devices/pci0/block") / path,
            tree.path() / "sys/dev/block" / number);
    }

    void mounts(const std::string& lines) { tree.write("proc/self/mountinfo", lines); }

    static std::string line(const std::string& id, const std::string& device, const std::string& point,
        const std::string& fsType, const std::string& source)
    {
        // The line's fields are mount id, parent id, major:minor, root, mount point, options, one
        // optional field, the "-" separator, filesystem type, source and super options.
        return id + " 22 " + device + " / " + point + " rw,relatime shared:1 - " + fsType + " " + source + " rw\n";
    }

    static std::vector<std::string> listed(const DriveTable& table)
    {
        std::vector<std::string> drives;
        for (const auto& drive : table.drives())
            drives.push_back(std::string { drive.letter, ':', ' ' } + drive.folder.string() + " "
                + std::to_string(static_cast<int>(drive.type)));
        return drives;
    }

    ovtest::TempFolder tree;
    platform::MountRoots roots;
};

// Of the six mounts, / becomes C. Both sticks and the CD get D, E and F in mount order. The fixed
// partition sdd1, whose disk has flag 0, and the tmpfs get no letter. The \040 in the mount point
// comes back as a space.
TEST_F(DriveTableFromMountTrees, FindsRemovableAndOpticalMediaWithEscapedMountPoints)
{
    mounts(line("22", "8:1", "/", "ext4", "/dev/sda1") + line("40", "8:17", "/media/me/My\\040Stick", "vfat", "/dev/sdb1")
        + line("41", "8:32", "/media/me/WHOLE", "vfat", "/dev/sdc") + line("42", "8:48", "/srv/data", "ext4", "/dev/sdd1")
        + line("43", "11:0", "/media/me/CD", "iso9660", "/dev/sr0") + line("44", "0:50", "/run/user/0", "tmpfs", "tmpfs"));
    const auto table = DriveTable::fromMounts(roots);
    EXPECT_EQ(listed(table),
        (std::vector<std::string> { "C: / 3", "D: /media/me/My Stick 2", "E: /media/me/WHOLE 2", "F: /media/me/CD 5" }));
    EXPECT_EQ(table.volumeNameOf("D:\\"), "My Stick");
}

TEST_F(DriveTableFromMountTrees, MediaStillMountedKeepTheirLettersAndANewOneTakesTheLowestFree)
{
    const std::string root = line("22", "8:1", "/", "ext4", "/dev/sda1");
    mounts(root + line("40", "8:17", "/media/me/A", "vfat", "/dev/sdb1") + line("41", "8:32", "/media/me/B", "vfat", "/dev/sdc"));
    const auto first = DriveTable::fromMounts(roots);
    ASSERT_EQ(listed(first), (std::vector<std::string> { "C: / 3", "D: /media/me/A 2", "E: /media/me/B 2" }));

    // A goes; a stick mounted later comes before B in the table and still does not take B's letter.
    mounts(root + line("47", "8:17", "/media/me/C", "vfat", "/dev/sdb1") + line("41", "8:32", "/media/me/B", "vfat", "/dev/sdc"));
    // reread matches the new mounts against the old table. B is still mounted, so it keeps E, and
    // the new stick takes the freed D.
    const auto second = first.reread();
    EXPECT_EQ(listed(second), (std::vector<std::string> { "C: / 3", "D: /media/me/C 2", "E: /media/me/B 2" }));
    // Another medium under a letter that was used before is another drive.
    EXPECT_NE(first.drives()[1].identity, second.drives()[1].identity);
    EXPECT_EQ(first.drives()[2].identity, second.drives()[2].identity);
}

// reread reads the file again, which adds E, and keeps D from addDrive, which makes three drives.
TEST(DriveTableReread, AFileTableIsReadAgainAndKeepsTheDrivesAddedToIt)
{
    ovtest::TempFolder folder;
    const auto file = folder.write("drives.txt", "C: /srv/c fixed\n");
    auto table = DriveTable::fromFile(file);
    ASSERT_EQ(table.addDrive("/opt/program", DriveType::Fixed), 'D');
    folder.write("drives.txt", "C: /srv/c fixed\nE: /media/stick removable\n");
    const auto again = table.reread();
    ASSERT_EQ(again.drives().size(), 3u);
    EXPECT_EQ(again.toWindows("/opt/program/Orvalis"), "D:\\Orvalis");
    EXPECT_EQ(again.typeOf("E:\\"), DriveType::Removable);
    // A drive given by text has nowhere to be read again from.
    EXPECT_EQ(DriveTable::fromText("C: /x fixed").reread().drives().size(), 1u);
}
