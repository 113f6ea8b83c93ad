// The removable-drive poll on a drive table file that the test rewrites between ticks.
#include "platform/Drives.h"
#include "shell/DesktopStartupServices.h"
#include "shell/ListView.h"
#include "shell/basMain.h"
#include "shell/config/SettingsText.h"
#include "shell/frMain.h"
#include "tests/shell/ShellHarness.h"
#include "tests/support/AntivirusTestFile.h"
#include "tests/support/JudgedFiles.h"
#include "tests/support/ScopedSeam.h"

#include <QTimer>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using ovtest::ShellHarness;

namespace {

// Each step puts sticks (letter and folder name) into the table and ticks once; the
// scan it should start is named by the row it finds, "" for no scan.
struct PollStep {
    std::vector<std::pair<char, std::string>> sticks;
    std::string scannedRow;
};

struct PollCase {
    const char* name;
    std::vector<PollStep> steps;
};

class DrivePoll : public testing::Test {
protected:
    void SetUp() override
    {
        harness.installDeliveredSignatures();
        harness.realStartup = &startup;
        // "Auto Scan FlashDisk" on: the main window's load starts the poll.
        harness.folder.write("Setting.ini", SettingsText::Format({ 1, 0, 0, 0, 0, 1, 0 }));
        useSticks({});
    }

    void start(const std::string& commandLine = "/U")
    {
        basMain::Main(harness.program(), commandLine);
        ASSERT_TRUE(window().tmFD->isActive());
    }

    void TearDown() override { platform::DriveTable::setCurrent(previousTable); }

    frMain& window() { return harness.program().mainWindow(); }

    // The table file as the running program reads it: drive C: as the whole file system,
    // then each stick on a folder holding the test file under the stick's name.
    void useSticks(const std::vector<std::pair<char, std::string>>& sticks)
    {
        std::string table = "C: / fixed\n";
        for (const auto& [letter, name] : sticks) {
            sticks_.write(name + "/" + name + ".com", ovtest::AntivirusTestFile);
            table += std::string { letter, ':', ' ' } + (sticks_.path() / name).string() + " removable\n";
        }
        const auto file = sticks_.write("drives.txt", table);
        // From then on the program reads the file again at each tick.
        if (!tableInUse)
            platform::DriveTable::setCurrent(platform::DriveTable::fromFile(file));
        tableInUse = true;
    }

    // What the tick scanned: the rows of the scan it started, or "" when it started none.
    std::string tick()
    {
        const auto balloons = harness.logged("ShowBalloon").size();
        window().tmFD_Timer();
        if (harness.logged("ShowBalloon").size() == balloons)
            return "";
        EXPECT_EQ(harness.logged("ShowBalloon").back(), "ShowBalloon New Removeable Disk Detected|Information|1");
        std::string rows;
        for (int i = 0; i < window().lvMal->topLevelItemCount(); ++i) {
            if (!rows.empty())
                rows += ' ';
            rows += window().lvMal->topLevelItem(i)->text(1).toStdString();
        }
        return rows;
    }

    const platform::DriveTable previousTable = platform::DriveTable::current();
    ShellHarness harness;
    DesktopStartupServices startup;
    ovtest::TempFolder sticks_;
    bool tableInUse = false;
};

TEST_F(DrivePoll, EachNewStickIsAnnouncedAndScannedOnceLowestLetterFirst)
{
    start();
    const std::vector<PollCase> cases = {
        { "present at start, one per tick", { { { { 'F', "f1" }, { 'E', "e1" } }, "e:\\e1.com" }, { { { 'F', "f1" }, { 'E', "e1" } }, "f:\\f1.com" }, { { { 'F', "f1" }, { 'E', "e1" } }, "" } } },
        { "a second stick after the first scan ended", { { { { 'E', "e2" } }, "e:\\e2.com" }, { { { 'E', "e2" }, { 'F', "f2" } }, "f:\\f2.com" } } },
        { "a stick on a freed lower letter", { { { { 'E', "e3" }, { 'G', "g3" } }, "e:\\e3.com" }, { { { 'E', "e3" }, { 'G', "g3" } }, "g:\\g3.com" }, { { { 'G', "g3" } }, "" }, { { { 'E', "e4" }, { 'G', "g3" } }, "e:\\e4.com" } } },
        { "another stick under the same letter", { { { { 'E', "e5" } }, "e:\\e5.com" }, { { { 'E', "e6" } }, "e:\\e6.com" } } },
        { "taken out and put back", { { { { 'E', "e7" } }, "e:\\e7.com" }, { {}, "" }, { { { 'E', "e7" } }, "e:\\e7.com" } } },
        { "letters past U are not looked at", { { { { 'V', "v8" } }, "" } } },
    };
    for (const auto& pollCase : cases) {
        harness.program().shell.removableDrives = {};
        for (std::size_t i = 0; i < pollCase.steps.size(); ++i) {
            useSticks(pollCase.steps[i].sticks);
            EXPECT_EQ(tick(), pollCase.steps[i].scannedRow) << pollCase.name << ", tick " << i + 1;
        }
        // The poll goes on after its own scans.
        EXPECT_TRUE(window().tmFD->isActive()) << pollCase.name;
    }
}

TEST_F(DrivePoll, ATickDuringAScanDoesNothingAndThePollGoesOn)
{
    start();
    useSticks({ { 'E', "busy" } });
    int ticks = 0;
    const ovtest::ScopedEventPump pump([&] {
        if (ticks++ == 0)
            window().tmFD_Timer();
    });
    harness.program().scan().PendingScanPath = *platform::DriveTable::current().toWindows(sticks_.path());
    window().Scan_Click(2);
    EXPECT_GT(ticks, 0);
    EXPECT_TRUE(harness.logged("ShowBalloon").empty());
    EXPECT_TRUE(window().tmFD->isActive());
    // Once the scan is over, the stick is found.
    EXPECT_EQ(tick(), "e:\\busy.com");
}

// A scan would clear the list a fix pass reports to: the tick leaves the new stick for a
// tick after the pass.
TEST_F(DrivePoll, ATickDuringAFixPassLeavesTheDriveForALaterTick)
{
    start();
    const auto detected = harness.folder.write("found/x.com", ovtest::AntivirusTestFile);
    harness.program().scanWindow.addDetectionRow(ResultList::ScanResults, "EICAR-Test-File", "c:\\found\\x.com",
        ovtest::JudgedAt(detected), "68", "Valid\\ Not Deleted", 0, 18);
    useSticks({ { 'E', "busy" } });
    int ticks = 0;
    {
        const ovtest::ScopedEventPump pump([&] {
            if (ticks++ == 0)
                window().tmFD_Timer();
        });
        EXPECT_TRUE(harness.program().FixItems(0, ResultList::ScanResults, 0));
    }
    EXPECT_GT(ticks, 0);
    EXPECT_FALSE(std::filesystem::exists(detected));
    EXPECT_TRUE(harness.logged("ShowBalloon").empty());
    EXPECT_TRUE(harness.boxes.shown.empty());
    EXPECT_EQ(tick(), "e:\\busy.com");
}

TEST_F(DrivePoll, ACommandLineInstanceStopsThePoll)
{
    // The instance scans what it was given; a stick inserted meanwhile is left alone.
    harness.folder.write("given/readme.txt", "plain");
    start("/S " + *platform::DriveTable::current().toWindows(harness.folder.path() / "given"));
    useSticks({ { 'E', "stick" } });
    EXPECT_EQ(tick(), "");
    EXPECT_FALSE(window().tmFD->isActive());
}

} // namespace
