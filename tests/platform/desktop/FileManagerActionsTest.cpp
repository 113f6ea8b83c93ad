// The "Scan With Orvalis" entries of every file manager, installed in a temporary home
// and run the way each file manager runs them, on awkward file names and an awkward
// program folder: the stand-in Orvalis must be started once per chosen item with "/S"
// and the exact absolute path.
#include "platform/desktop/AutostartEntry.h"
#include "platform/desktop/FileManagerActions.h"
#include "platform/desktop/OwnedFile.h"
#include "platform/XdgFolders.h"
#include "tests/platform/desktop/DesktopTools.h"
#include "tests/support/DesktopHome.h"

#include <QUrl>
#include <QXmlStreamReader>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>

namespace {

using ovtest::StandInProgram;
using Starts = std::vector<std::vector<std::string>>;

// Names that break any quoting that is not exact, and one folder.
const std::vector<std::string> ItemNames
    = { "two words.txt", "it's \"quoted\".doc", "$(touch injected)", "back`tick`", "new\nline", "-leading dash",
          "folder with space" };

class FileManagerActions : public testing::Test {
protected:
    void SetUp() override
    {
        for (const auto& name : ItemNames) {
            if (name.starts_with("folder"))
                items.makeFolder(name);
            else
                items.write(name, "x");
        }
        action = { "orvalis-scan-with", "Scan With Orvalis", stand.launcher() };
        ASSERT_TRUE(platform::InstallFileManagerActions(action));
    }

    void TearDown() override
    {
        // The removal is expected to succeed even in tests that already removed the actions, so
        // removing when nothing is installed also reports success.
        EXPECT_TRUE(platform::RemoveFileManagerActions(action));
        // Nothing that a file name held ever ran.
        EXPECT_FALSE(std::filesystem::exists(items.path() / "injected"));
    }

    std::vector<std::string> paths() const
    {
        std::vector<std::string> all;
        for (const auto& name : ItemNames)
            all.push_back((items.path() / name).string());
        return all;
    }

    // Each item must be started exactly once, with "/S" and its absolute path. The list is sorted,
    // as starts() sorts its result.
    Starts expectedStarts() const
    {
        Starts starts;
        for (const auto& path : paths())
            starts.push_back({ "/S", path });
        std::sort(starts.begin(), starts.end());
        return starts;
    }

    // The tests use index 0 for the service menu, 1 and 2 for the two scripts, 3 for the Nemo
    // action and 4 for the action-profile file. Thunar's entry lives in uca.xml instead.
    std::filesystem::path actionFile(std::size_t index) const { return (*platform::ActionFiles(action))[index].path; }

    std::string read(const std::filesystem::path& file) const
    {
        std::ifstream in(file, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }

    // The command line with the file manager's %F: each path GLib-quoted, a blank after.
    static std::string expandPathList(const std::string& command, const std::vector<std::string>& paths)
    {
        std::string out;
        for (std::size_t i = 0; i < command.size(); ++i) {
            // "%%" is checked first, so "%%F" gives a literal "%F". Any other '%' is copied as it
            // is.
            if (command[i] == '%' && i + 1 < command.size() && command[i + 1] == '%') {
                out += '%';
                ++i;
            } else if (command.compare(i, 2, "%F") == 0) {
                // For example, "run %F" with paths a and b gives "run 'a' 'b' ".
                for (const auto& path : paths)
                    out += ovtest::GShellQuote(path) + " ";
                ++i;
            } else {
                out += command[i];
            }
        }
        return out;
    }

    StandInProgram stand;
    ovtest::TempFolder items;
    platform::FileManagerAction action;
};

TEST_F(FileManagerActions, DolphinServiceMenu)
{
    const auto menu = actionFile(0);
    EXPECT_TRUE((std::filesystem::status(menu).permissions() & std::filesystem::perms::owner_exec)
        != std::filesystem::perms::none);
    const auto validated = ovtest::Run("desktop-file-validate", { menu.string() });
    EXPECT_EQ(validated.exitCode, 0) << validated.output;
    ovtest::LaunchExec(ovtest::KeyFileValue(menu, "Desktop Action scan", "Exec"), paths());
    EXPECT_EQ(stand.starts(paths().size()), expectedStarts());
}

TEST_F(FileManagerActions, NautilusAndCajaScriptsTakeNamesRelativeToTheFolder)
{
    for (std::size_t index : { 1u, 2u }) {
        const auto script = actionFile(index);
        EXPECT_EQ(script.filename(), "Scan With Orvalis");
        // Records are cleared between the two scripts, so the second script's starts are not mixed
        // with the first's. Each script is run with the items folder as its working folder and the
        // bare names as arguments.
        stand.clear();
        const auto run = ovtest::Run(script.string(), ItemNames, items.path());
        EXPECT_EQ(run.exitCode, 0) << run.output;
        EXPECT_EQ(stand.starts(paths().size()), expectedStarts()) << script;
    }
}

TEST_F(FileManagerActions, NemoActionTakesQuotedUris)
{
    // The Exec value is unescaped from key-file form before %U is replaced.
    const std::string exec = ovtest::UnescapeValue(ovtest::KeyFileValue(actionFile(3), "Nemo Action", "Exec"));
    // Nemo puts each URI in double quotes for %U (Quote=double) and parses the line itself.
    std::string uris;
    for (const auto& path : paths()) {
        // Each path becomes a fully encoded file URI, so blanks, quotes and the newline turn into
        // percent escapes inside the double quotes.
        uris += (uris.empty() ? "\"" : " \"")
            + QUrl::fromLocalFile(QString::fromStdString(path)).toEncoded(QUrl::FullyEncoded).toStdString() + "\"";
    }
    const auto token = exec.find("%U");
    ASSERT_NE(token, std::string::npos);
    ovtest::LaunchCommandLine(exec.substr(0, token) + uris + exec.substr(token + 2));
    EXPECT_EQ(stand.starts(paths().size()), expectedStarts());
}

TEST_F(FileManagerActions, ThunarCustomActionTakesQuotedPaths)
{
    QXmlStreamReader reader(QString::fromStdString(read(platform::XdgConfigHome() / "Thunar" / "uca.xml")));
    std::string command;
    // The reader walks every element of uca.xml, and the text of the last command element found is
    // kept.
    while (reader.readNextStartElement() || !reader.atEnd()) {
        if (reader.isStartElement() && reader.name() == u"command")
            command = reader.readElementText().toStdString();
    }
    ASSERT_FALSE(command.empty());
    ovtest::LaunchCommandLine(expandPathList(command, paths()));
    EXPECT_EQ(stand.starts(paths().size()), expectedStarts());
}

TEST_F(FileManagerActions, PcmanfmActionTakesQuotedPaths)
{
    const std::string exec
        = ovtest::UnescapeValue(ovtest::KeyFileValue(actionFile(4), "X-Action-Profile scan", "Exec"));
    ovtest::LaunchCommandLine(expandPathList(exec, paths()));
    EXPECT_EQ(stand.starts(paths().size()), expectedStarts());
}

TEST_F(FileManagerActions, RemovalTakesAwayOnlyOurs)
{
    // Someone else's script with our label stays, and so does their Thunar action.
    const auto theirs = actionFile(1);
    // After removal, a user's own script is put at the first script's path. Installing must then
    // fail and leave the script alone, and so must removing. The other action files must be gone,
    // and uca.xml must no longer mention the action.
    ASSERT_TRUE(platform::RemoveFileManagerActions(action));
    std::ofstream(theirs) << "#!/bin/sh\necho mine\n";
    EXPECT_FALSE(platform::InstallFileManagerActions(action));
    EXPECT_EQ(read(theirs), "#!/bin/sh\necho mine\n");
    ASSERT_TRUE(platform::RemoveFileManagerActions(action));
    EXPECT_EQ(read(theirs), "#!/bin/sh\necho mine\n");
    for (std::size_t index : { 0u, 2u, 3u, 4u })
        EXPECT_FALSE(std::filesystem::exists(actionFile(index))) << actionFile(index);
    EXPECT_EQ(read(platform::XdgConfigHome() / "Thunar" / "uca.xml").find("orvalis"), std::string::npos);
    std::filesystem::remove(theirs);
}

// A program folder whose path no entry can carry whole gets no entry at all, so that the
// settings page can say the switch was not applied.
TEST_F(FileManagerActions, ALauncherPathNoEntryCanCarryIsRefused)
{
    ASSERT_TRUE(platform::RemoveFileManagerActions(action));
    // The folders hold a tab, a bell, DEL and the non-UTF-8 byte 0xE9. Each install must be
    // refused and leave no action file and no entry in uca.xml.
    for (const std::string folder : { "/opt/tab\there", "/opt/bell\x07", "/opt/delete\x7f", "/opt/m\xe9" }) {
        const platform::FileManagerAction odd { action.id, action.label, folder + "/OrvalisScanWith" };
        EXPECT_FALSE(platform::InstallFileManagerActions(odd)) << folder;
        for (std::size_t index : { 0u, 1u, 2u, 3u, 4u })
            EXPECT_FALSE(std::filesystem::exists(actionFile(index))) << folder << ": " << actionFile(index);
        EXPECT_EQ(read(platform::XdgConfigHome() / "Thunar" / "uca.xml").find("orvalis"), std::string::npos)
            << folder;
    }
}

// The entry must land in the XDG config autostart folder, pass validation, and name the program in
// TryExec. Run through gio, its Exec must start the program with only "/U". Removing it deletes
// the file.
TEST(AutostartEntry, StartsTheProgramWithItsArgumentAndNothingElse)
{
    StandInProgram stand;
    const platform::AutostartEntry entry { "orvalis-test", "Orvalis Antivirus", stand.program(), "/U" };
    ASSERT_TRUE(platform::InstallAutostartEntry(entry));
    const auto file = platform::AutostartEntryFile(entry.id);
    EXPECT_EQ(file.parent_path(), platform::XdgConfigHome() / "autostart");
    const auto validated = ovtest::Run("desktop-file-validate", { file.string() });
    EXPECT_EQ(validated.exitCode, 0) << validated.output;
    EXPECT_EQ(ovtest::UnescapeValue(ovtest::KeyFileValue(file, "Desktop Entry", "TryExec")), stand.program().string());
    ovtest::LaunchExec(ovtest::KeyFileValue(file, "Desktop Entry", "Exec"), {});
    EXPECT_EQ(stand.starts(1), (Starts { { "/U" } }));
    EXPECT_TRUE(platform::AutostartEntryInstalled(entry.id));

    ASSERT_TRUE(platform::RemoveAutostartEntry(entry.id));
    EXPECT_FALSE(std::filesystem::exists(file));
    EXPECT_FALSE(platform::AutostartEntryInstalled(entry.id));
}

TEST(AutostartEntry, AnEntryOfTheUsersIsNeitherReplacedNorRemoved)
{
    const auto file = platform::AutostartEntryFile("orvalis-test");
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << "[Desktop Entry]\nType=Application\nName=Mine\nExec=mine\n";
    // A user's file at the entry's path makes the install fail. The removal reports success yet
    // leaves the file, still owned by someone else.
    EXPECT_FALSE(platform::InstallAutostartEntry({ "orvalis-test", "Orvalis Antivirus", "/opt/Orvalis", "/U" }));
    EXPECT_TRUE(platform::RemoveAutostartEntry("orvalis-test"));
    EXPECT_EQ(platform::OwnedFile::OwnerOf(file), platform::OwnedFile::Owner::Someone);
    std::filesystem::remove(file);
}

TEST(DesktopHome, TestsNeverTouchTheRealFolders)
{
    // The tests' home, config and data folders must all differ from the real ones, and the real
    // autostart folder must not hold the test entry.
    const auto& real = ovtest::RealDesktopFolders();
    const auto now = ovtest::CurrentDesktopFolders();
    EXPECT_NE(now.home, real.home);
    EXPECT_NE(now.configHome, real.configHome);
    EXPECT_NE(now.dataHome, real.dataHome);
    EXPECT_FALSE(std::filesystem::exists(real.configHome / "autostart" / "orvalis-test.desktop"));
}

} // namespace
