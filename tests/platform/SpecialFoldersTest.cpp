// Special folders and the program folder, answered through the drive table.
#include "platform/SpecialFolders.h"
#include "platform/Drives.h"
#include "platform/ProgramFolder.h"
#include "tests/support/SandboxDrive.h"

#include <gtest/gtest.h>

using namespace platform;

TEST(SpecialFolders, UserFoldersComeFromUserDirs)
{
    ovtest::SandboxDrive sandbox;
    // The file's comment line is passed over, and a quoted value with a space, "Mes Documents", is
    // kept whole. $HOME stands for the sandbox's home, which shows as C:\home.
    sandbox.folder().write("home/.config/user-dirs.dirs",
        "# written by xdg-user-dirs-update\n"
        "XDG_DESKTOP_DIR=\"$HOME/Bureau\"\n"
        "XDG_DOCUMENTS_DIR=\"$HOME/Mes Documents\"\n");
    EXPECT_EQ(GetSpecialFolder(CsidlPersonal), "C:\\home\\Mes Documents");
    EXPECT_EQ(GetSpecialFolder(CsidlDesktop), "C:\\home\\Bureau");
    // These two are not in the file: they come from home's .config folder.
    EXPECT_EQ(GetSpecialFolder(CsidlAppData), "C:\\home\\.config");
    EXPECT_EQ(GetSpecialFolder(CsidlStartup), "C:\\home\\.config\\autostart");
    // A folder number that the function does not handle gives an empty string.
    EXPECT_EQ(GetSpecialFolder(0x2b), "");
}

TEST(SpecialFolders, DocumentsFallBackToHome)
{
    ovtest::SandboxDrive sandbox;
    // With no user-dirs.dirs written, Documents is home itself.
    EXPECT_EQ(GetSpecialFolder(CsidlPersonal), "C:\\home");
}

TEST(SpecialFolders, SystemFoldersOnTheRootDrive)
{
    ovtest::SandboxDrive sandbox;
    // With C: mapped to "/", system folders become C: paths: /opt, /etc/xdg/autostart and /usr.
    sandbox.use(DriveTable::fromText("C: / fixed"));
    EXPECT_EQ(GetSpecialFolder(CsidlProgramFiles), "C:\\opt");
    EXPECT_EQ(GetSpecialFolder(CsidlCommonStartup), "C:\\etc\\xdg\\autostart");
    EXPECT_EQ(GetWindowsFolder(), "C:\\usr");
    // A table that does not hold the folder cannot name it.
    sandbox.use(DriveTable::fromText("D: /media/d removable"));
    EXPECT_EQ(GetSpecialFolder(CsidlProgramFiles), "");
}

TEST(ProgramFolder, OutsideEveryDriveTheFolderGetsALetterOfItsOwn)
{
    ovtest::SandboxDrive sandbox;
    // Under the sandbox's own table the executable's folder is on no drive, so a new letter, D:,
    // is added as a fixed drive that maps to that folder.
    const auto folder = ProgramFolder();
    ASSERT_EQ(folder.size(), 2u) << folder;
    EXPECT_EQ(folder, "D:");
    EXPECT_EQ(DriveTable::current().typeOf("D:\\"), DriveType::Fixed);
    EXPECT_EQ(
        DriveTable::current().toLinux(folder + "\\"), std::filesystem::read_symlink("/proc/self/exe").parent_path());
    // A second call reuses the letter instead of adding another.
    EXPECT_EQ(ProgramFolder(), "D:");
}

TEST(ProgramFolder, UnderTheRootDriveItIsAPlainPath)
{
    ovtest::SandboxDrive sandbox;
    sandbox.use(DriveTable::fromText("C: / fixed"));
    const auto exeFolder = std::filesystem::read_symlink("/proc/self/exe").parent_path();
    EXPECT_EQ(DriveTable::current().toLinux(ProgramFolder()), exeFolder);
    // A plain path comes back without a trailing backslash.
    EXPECT_NE(ProgramFolder().back(), '\\');
}

TEST(ProgramFolder, AFolderWhosePathHoldsABackslashGetsALetterOfItsOwn)
{
    ovtest::SandboxDrive sandbox;
    sandbox.use(DriveTable::fromText("C: / fixed"));
    // This Linux folder name holds a backslash that a Windows path cannot carry. Even though it
    // lies under C:, the folder gets its own letter, D:, and files below it are reached through
    // that letter.
    const auto folder = sandbox.folder().makeFolder("tools\\2024/Orvalis");
    const auto list = sandbox.folder().write("tools\\2024/Orvalis/Actived/morqixD.ovdb", "x");

    const auto winFolder = WindowsFolderOf(folder);

    EXPECT_EQ(winFolder, "D:");
    EXPECT_EQ(DriveTable::current().toLinux(winFolder + "\\Actived\\morqixD.ovdb"), list);
}
