// Real-time protection: the watchers on scripted file-manager windows, the pass over
// each folder they report and the protection window that it brings up.
#include "platform/Drives.h"
#include "shell/DesktopStartupServices.h"
#include "shell/ListView.h"
#include "shell/basMain.h"
#include "shell/frMain.h"
#include "shell/frRTP.h"
#include "shell/rtp_mode.h"
#include "tests/shell/ShellHarness.h"
#include "tests/support/AntivirusTestFile.h"
#include "tests/support/SandboxDrive.h"
#include "tests/support/ScopedSeam.h"

#include <QUrl>
#include <filesystem>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

using ovtest::ShellHarness;

namespace {

// Turns a folder into the encoded file URL a file-manager window reports, so a "%" in a name
// arrives as "%25" and non-ASCII bytes arrive escaped, as the watchers receive them.
std::string url(const std::filesystem::path& folder)
{
    return QUrl::fromLocalFile(QString::fromStdString(folder.string())).toEncoded().toStdString();
}

// A started program with the delivered signature list, protection on.
class RealtimeProtection : public testing::Test {
protected:
    // Each test starts from the delivered signature list and the real startup services, and the
    // "clean" folder holds one harmless file so that a window can point somewhere with nothing to
    // find.
    void SetUp() override
    {
        harness.installDeliveredSignatures();
        harness.realStartup = &startup;
        clean = files.makeFolder("clean");
        files.write("clean/readme.txt", "nothing to see");
    }

    // The tests that want windows open at start fill windowsAtStart before calling this, and
    // protection is switched on only after Main has run.
    void start()
    {
        basMain::Main(harness.program(), "/U");
        harness.program().protectionSwitch.set(true);
    }

    frRTP& rtp() { return harness.program().protectionWindow(); }
    ovtest::ScriptedFolderWindows& desktop() { return *harness.services.folderWindows; }

    // A folder holding the test file under the given name.
    std::filesystem::path infected(const std::string& folder, const std::string& name = "eicar.com")
    {
        // Writes the test file into the named folder under the temporary root and returns that
        // folder, so the result can go straight into url().
        files.write(folder + "/" + name, ovtest::AntivirusTestFile);
        return files.path() / folder;
    }

    // Collects the text of column 1 of each top-level row, in list order; this is the column the
    // tests compare against Windows paths.
    std::vector<std::string> rowPaths()
    {
        std::vector<std::string> paths;
        for (int i = 0; i < rtp().lvRTP->topLevelItemCount(); ++i)
            paths.push_back(rtp().lvRTP->topLevelItem(i)->text(1).toStdString());
        return paths;
    }

    std::string windowsPath(const std::filesystem::path& path)
    {
        // The drive-table result is dereferenced unchecked, so this is used only for paths the
        // tests create under files.
        return *platform::DriveTable::current().toWindows(path);
    }


    // SetUp hands startup to the harness by address, so the harness uses it for as long as the
    // fixture lives.
    ShellHarness harness;
    DesktopStartupServices startup;
    ovtest::TempFolder files;
    std::filesystem::path clean;
};

TEST_F(RealtimeProtection, WindowsOpenBeforeStartAndOpenedLaterAreFollowed)
{
    harness.services.windowsAtStart = { { "before", { url(clean) } } };
    start();
    // A window at start on the clean folder finds nothing, so the protection window stays hidden.
    EXPECT_FALSE(rtp().isVisible());

    desktop().navigate("before", url(infected("first")));
    EXPECT_EQ(rowPaths(), std::vector<std::string> { windowsPath(files.path() / "first" / "eicar.com") });
    EXPECT_TRUE(rtp().isVisible());
    // Closing before the second find makes the visibility check below depend on the new window
    // alone.
    rtp().cClose_Click();

    // Real-time rows keep the path as it is written.
    desktop().open("later", url(infected("Second", "Eicar.COM")));
    // Only one row is left here, so the close above also emptied the list of the earlier find.
    EXPECT_EQ(rowPaths(), std::vector<std::string> { windowsPath(files.path() / "Second" / "Eicar.COM") });
    EXPECT_TRUE(rtp().isVisible());
}

TEST_F(RealtimeProtection, ProtectionOffAddsAndShowsNothing)
{
    start();
    harness.program().protectionSwitch.set(false);
    desktop().open("w", url(infected("bad")));
    EXPECT_TRUE(rowPaths().empty());
    EXPECT_FALSE(rtp().isVisible());

    // Switched on again, the next folder is checked.
    harness.program().protectionSwitch.set(true);
    // The window "w" was opened while protection was off, yet its next navigation is checked, so
    // it is still followed.
    desktop().navigate("w", url(infected("worse")));
    EXPECT_EQ(rowPaths().size(), 1u);
}

TEST_F(RealtimeProtection, WhileRowsRemainEveryFolderBringsTheWindowBackUntilClose)
{
    start();
    desktop().open("w", url(infected("bad")));
    // hide() is not a close: the remaining row makes even a clean folder bring the window back,
    // while after cClose_Click the next folder does not.
    rtp().hide();
    desktop().navigate("w", url(clean));
    EXPECT_TRUE(rtp().isVisible());
    EXPECT_EQ(rowPaths().size(), 1u);

    rtp().cClose_Click();
    desktop().navigate("w", url(files.path()));
    EXPECT_FALSE(rtp().isVisible());
}

TEST_F(RealtimeProtection, LocationsAreDecodedOnce)
{
    // "C%41" must not turn into its clean neighbour "CA"; a UTF-8 name is read as it is.
    infected("C%41");
    files.write("CA/clean.txt", "plain");
    infected("\xC3\xA9t\xC3\xA9 \xE2\x82\xAC");
    start();
    // url() turns "C%41" into "C%2541", so decoding once gives the real folder with its test file;
    // a second decode would land on the clean "CA" folder and leave a row missing.
    desktop().open("percent", url(files.path() / "C%41"));
    desktop().open("utf8", url(files.path() / "\xC3\xA9t\xC3\xA9 \xE2\x82\xAC"));
    // Rows come in the order the windows were opened.
    EXPECT_EQ(rowPaths(),
        (std::vector<std::string> { windowsPath(files.path() / "C%41" / "eicar.com"),
            windowsPath(files.path() / "\xC3\xA9t\xC3\xA9 \xE2\x82\xAC" / "eicar.com") }));
}

TEST_F(RealtimeProtection, EachOpenWindowKeepsItsWatcherUntilItCloses)
{
    harness.services.windowsAtStart
        = { { "one", { url(clean) } }, { "two", { url(clean) } }, { "three", { url(clean) } } };
    start();
    // Each window open at start gets its own watcher, found by its key.
    ASSERT_EQ(rtp().rtp_mode1.size(), 3u);
    for (const char* key : { "one", "two", "three" })
        EXPECT_EQ(rtp().FindID(key), OvTrue) << key;

    desktop().open("four", url(clean));
    ASSERT_EQ(rtp().rtp_mode1.size(), 4u);
    EXPECT_EQ(rtp().rtp_mode1[3]->IEKey(), "four");

    // A window in the middle closes; the next new one takes its free watcher and every
    // window still open stays followed.
    desktop().close("two");
    EXPECT_EQ(rtp().FindID("two"), OvFalse);
    desktop().open("five", url(clean));
    // The list does not grow: "five" takes index 1, the slot that "two" freed.
    EXPECT_EQ(rtp().rtp_mode1.size(), 4u);
    EXPECT_EQ(rtp().rtp_mode1[1]->IEKey(), "five");
    const std::vector<std::string> stillOpen = { "one", "three", "four", "five" };
    for (std::size_t i = 0; i < stillOpen.size(); ++i)
        desktop().navigate(stillOpen[i], url(infected("bad" + std::to_string(i))));
    // Each of the four remaining windows was moved to its own infected folder, so one row per
    // window shows that every one of them is still followed after the reuse.
    EXPECT_EQ(rowPaths().size(), stillOpen.size());
}

TEST_F(RealtimeProtection, AFolderChangeDuringAPassWaitsForItAndDuplicatesAreDropped)
{
    for (int i = 0; i < 3; ++i)
        files.write("big/file" + std::to_string(i) + ".txt", "plain");
    files.write("next/a.txt", "plain");
    files.write("last/b.txt", "plain");
    start();
    desktop().open("w", url(clean));
    desktop().open("other", url(clean));

    std::vector<std::string> checked;
    int depth = 0;
    int deepest = 0;
    // Starts a walk only to reach the program's checkFileRealtime by reference, so that the
    // assignment below replaces the function that later passes call.
    auto& checkFile = [&]() -> auto& {
        const auto walking = harness.program().work.startWalk();
        return harness.program().walk(*walking).checkFileRealtime;
    }();
    // The init-capture copies the old function into inner before the assignment, so the wrapper
    // calls the original and not itself.
    checkFile = [&, inner = checkFile](const std::string& path, const platform::WalkedFile& file) {
        deepest = std::max(deepest, ++depth);
        checked.push_back(std::filesystem::path(file.realPath).filename().string());
        const bool result = inner(path, file);
        --depth;
        return result;
    };
    // While the first pass lets events run, the windows move on: twice to the same folder.
    bool moved = false;
    // Fires once, after the first file of the pass: "next" is asked for twice and "last" once.
    const ovtest::ScopedEventPump pump([&] {
        if (moved || checked.empty())
            return;
        moved = true;
        desktop().navigate("w", url(files.path() / "next"));
        desktop().navigate("other", url(files.path() / "last"));
        desktop().navigate("other", url(files.path() / "next"));
    });
    desktop().navigate("w", url(files.path() / "big"));

    // A depth of 1 shows that the navigations made during the pass ran after it and not inside it.
    EXPECT_EQ(deepest, 1);
    ASSERT_EQ(checked.size(), 5u);
    // The order within one folder is not fixed, so the first three names are compared as a set.
    EXPECT_EQ(std::set<std::string>(checked.begin(), checked.begin() + 3),
        (std::set<std::string> { "file0.txt", "file1.txt", "file2.txt" }));
    EXPECT_EQ(checked[3], "a.txt");
    // "next" is checked once even though two windows asked for it, and in the order first asked,
    // so the second request was dropped while the first still waited.
    EXPECT_EQ(checked[4], "b.txt");
}

TEST_F(RealtimeProtection, AWatcherTellsThatItsWindowClosedHoweverTheCloseIsSeen)
{
    harness.services.windowsAtStart = { { "one", { url(clean) } }, { "two", { url(clean) } } };
    start();
    std::vector<std::string> closed;
    for (auto& watcher : rtp().rtp_mode1)
        watcher->IEClosed = [&closed, key = watcher->IEKey()] { closed.push_back(key); };
    desktop().close("one");
    EXPECT_EQ(closed, std::vector<std::string> { "one" });
    // A watcher whose window closed keeps its slot but its key becomes empty.
    EXPECT_EQ(rtp().rtp_mode1[0]->IEKey(), "");

    // A close the watchers did not hear is found at the next look at the windows.
    const auto unheard = std::move(desktop().closed);
    desktop().close("two");
    desktop().closed = unheard;
    // Intip looks at the windows again and finds that "two" is gone.
    rtp().Intip();
    EXPECT_EQ(closed, (std::vector<std::string> { "one", "two" }));
}

TEST_F(RealtimeProtection, ATitleChangeTakesWhatTheWindowShowsAgainAndChecksNothing)
{
    harness.services.windowsAtStart = { { "w", { url(clean) } } };
    start();
    rtp_mode& watcher = *rtp().rtp_mode1[0];
    EXPECT_EQ(watcher.SpaceIE(), std::vector<std::string> { url(clean) });

    const std::string bad = url(infected("bad"));
    // Holding back desktop().navigated in the same way changes the window's location without a
    // navigation the watcher hears.
    const auto quiet = std::move(desktop().navigated);
    desktop().navigate("w", bad);
    desktop().navigated = quiet;
    EXPECT_EQ(watcher.SpaceIE(), std::vector<std::string> { url(clean) });
    // A retitle makes the watcher read the location again, yet it runs no check, so no row appears
    // and the window stays hidden.
    desktop().retitle("w", "bad - Files");
    EXPECT_EQ(watcher.SpaceIE(), std::vector<std::string> { bad });
    EXPECT_TRUE(rowPaths().empty());
    EXPECT_FALSE(rtp().isVisible());
}

TEST_F(RealtimeProtection, ShowMainWindowLoadsAClosedMainWindowAndShowsIt)
{
    start();
    harness.program().unloadMainWindow();
    // Works even when the main window was unloaded: the window is loaded again before it is shown.
    rtp().ShowMainWindow();
    ASSERT_TRUE(harness.program().mainWindowLoaded());
    EXPECT_TRUE(harness.program().mainWindow().isVisible());
}

TEST(frRTP, IsFolderTellsFoldersFromFilesAndUnreadablePaths)
{
    const ovtest::SandboxDrive drive;
    drive.folder().write("Docs/note.txt", "text");
    // The sandbox drive is reached as C:, and IsFolder answers 1 for a folder or a drive root, 0
    // for a file, and -1 for a missing path or an unknown drive.
    EXPECT_EQ(frRTP::IsFolder("C:\\Docs"), 1);
    EXPECT_EQ(frRTP::IsFolder("C:\\"), 1);
    EXPECT_EQ(frRTP::IsFolder("C:\\Docs\\note.txt"), 0);
    EXPECT_EQ(frRTP::IsFolder("C:\\Docs\\missing.txt"), -1);
    EXPECT_EQ(frRTP::IsFolder("Q:\\Docs"), -1);
}

// Locations as the file managers hand them over, and the folder each stands for.
struct LocationCase {
    const char* location; // "<root>" stands for the drive's folder
    const char* expected; // "" when it is passed over; "<root>" for a real path
};

class ValidatePath : public testing::TestWithParam<LocationCase> { };

TEST_P(ValidatePath, DecodesALocalLocationOnceAndPassesOverTheRest)
{
    const ovtest::SandboxDrive drive;
    const std::string root = drive.folder().path().string();
    const auto substitute = [&](std::string text) {
        // Only the first "<root>" is replaced, which is enough because each case holds at most
        // one; 6 is the length of "<root>".
        if (const auto at = text.find("<root>"); at != std::string::npos)
            text.replace(at, 6, root);
        return text;
    };
    EXPECT_EQ(rtp_mode::ValidatePath(substitute(GetParam().location)), substitute(GetParam().expected));
}

// "%2541" decodes once to "C%41", and "%5C" stays a backslash inside a name, which yields the real
// path rather than a Windows one. An upper-case scheme and the host "localhost" are accepted,
// while another host, "%00", a query, other schemes and the empty text are passed over.
INSTANTIATE_TEST_SUITE_P(Locations, ValidatePath,
    testing::Values(LocationCase { "file://<root>/My%20Files", "C:\\My Files" },
        LocationCase { "file://<root>/C%2541", "C:\\C%41" },
        LocationCase { "file://<root>/%C3%A9t%C3%A9", "C:\\\xC3\xA9t\xC3\xA9" },
        LocationCase { "FILE://localhost<root>/a/b", "C:\\a\\b" }, LocationCase { "file://<root>", "C:\\" },
        LocationCase { "file://<root>/back%5Cslash", "<root>/back\\slash" },
        LocationCase { "file://<root>/a%00b", "" }, LocationCase { "file://<root>/a?b", "" },
        LocationCase { "file://elsewhere<root>/a", "" }, LocationCase { "file:///outside-every-drive", "" },
        LocationCase { "trash:///", "" }, LocationCase { "x-nautilus-search:///", "" },
        LocationCase { "sftp://host/srv", "" }, LocationCase { "https://example.org/page.html", "" },
        LocationCase { "", "" }));

} // namespace
