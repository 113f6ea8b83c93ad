// The scan page driving real scans: the passes, the buttons pressed during a walk,
// the progress timers and the closing report.
#include "controls/progressbar/ProgressBar.h"
#include "platform/Drives.h"
#include "platform/desktop/ChosenItems.h"
#include "platform/gui/CommandLine.h"
#include "shell/DesktopStartupServices.h"
#include "shell/ListView.h"
#include "shell/SettingCheckBox.h"
#include "shell/ShellScanWindow.h"
#include "shell/basConfig.h"
#include "shell/basMain.h"
#include "shell/frMain.h"
#include "shell/frRTP.h"
#include "tests/shell/CloseLikeTheUser.h"
#include "tests/shell/ShellHarness.h"
#include "tests/support/PeImageBuilder.h"
#include "tests/support/SandboxDrive.h"
#include "tests/support/ScopedSeam.h"

#include <QAccessible>
#include <QAccessibleValueInterface>
#include <QAction>
#include <QCoreApplication>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <set>
#include <sys/resource.h>

using ovtest::ShellHarness;

namespace {

constexpr const char* Eicar = "X5O!P%@AP[4\\PZX54(P^)7CC)7}$EICAR-STANDARD-ANTIVIRUS-TEST-FILE!$H+H*";

std::string text(const QLabel* label) { return label->text().toStdString(); }

// A program with the real engine services and the delivered signature list.
class ScanDriver : public testing::Test {
protected:
    void SetUp() override
    {
        harness.installDeliveredSignatures();
        harness.realStartup = &services;
        window().show();
        sandboxWindows = *platform::DriveTable::current().toWindows(sandbox.path());
    }

    frMain& window() { return harness.program().mainWindow(); }
    ScanState& state() { return harness.program().scan(); }

    void chooseSandbox() { harness.dialogs.folders.push_back({ FolderDialogAnswer::Outcome::Chosen, sandboxWindows }); }

    // Calls step each time the walk lets window events run, until it answers true.
    void during(std::function<bool()> step)
    {
        pump.emplace([step, done = false]() mutable {
            QCoreApplication::processEvents();
            if (!done)
                done = step();
        });
    }

    // Runs action once, the first time the scan pass lets window events run after it
    // has met a file.
    void onScanPass(std::function<void()> action)
    {
        during([this, action] {
            if (!window().tmSpeed->isActive() || state().FilesScanned == "0")
                return false;
            action();
            return true;
        });
    }

    // Runs action after the delay, from the event loop, as a click of the user would.
    void later(int milliseconds, std::function<void()> action)
    {
        QTimer::singleShot(milliseconds, &timers, std::move(action));
    }

    static double processorSeconds()
    {
        rusage usage {};
        getrusage(RUSAGE_SELF, &usage);
        const auto seconds = [](const timeval& time) { return time.tv_sec + time.tv_usec / 1e6; };
        return seconds(usage.ru_utime) + seconds(usage.ru_stime);
    }

    // Clean files spread over folders, so that a walk has many entries to stop at.
    void addCleanFiles(int count)
    {
        for (int i = 0; i < count; ++i) {
            const std::string folder = std::to_string(i % 5);
            const std::string number = std::to_string(i);
            sandbox.write("d" + folder + "/clean" + number + ".txt", "plain text");
        }
    }

    std::set<std::string> rowNames()
    {
        std::set<std::string> names;
        for (int i = 0; i < window().lvMal->topLevelItemCount(); ++i)
            names.insert(window().lvMal->topLevelItem(i)->text(0).toStdString());
        return names;
    }

    ShellHarness harness;
    DesktopStartupServices services;
    ovtest::TempFolder sandbox;
    std::string sandboxWindows;
    std::optional<ovtest::ScopedEventPump> pump;
    // The context of pending delayed actions, which go with the test.
    QObject timers;
};

TEST_F(ScanDriver, CustomScanOfAChosenFolderFindsEachFixtureAndReportsBad)
{
    sandbox.write("EICAR.COM", Eicar);
    sandbox.write(
        "sub/setup.exe", ovtest::PeImageBuilder().entryCode({ 0x90, 0x60, 0xE8, 5, 5, 5, 5, 0x61, 0xE9 }).build());
    sandbox.write("autorun.inf", "[autorun]\r\nshellexecute=x.exe\r\n");
    sandbox.write("readme.txt", "nothing to see");
    window().switchBox(Switch::Heuristics).setChecked(true);
    chooseSandbox();

    window().Scan[2]->click();

    EXPECT_EQ(harness.logged("ChooseFolder"), std::vector<std::string> { "ChooseFolder Choose a Path ..." });
    EXPECT_EQ(state().CustomScanFolder, sandboxWindows);
    EXPECT_EQ(rowNames(), (std::set<std::string> { "EICAR-Test-File", "Win32/Expiro", "Malware Autorun" }));
    for (int i = 0; i < window().lvMal->topLevelItemCount(); ++i) {
        const QTreeWidgetItem& row = *window().lvMal->topLevelItem(i);
        if (row.text(0) != QStringLiteral("EICAR-Test-File"))
            continue;
        EXPECT_EQ(
            row.text(1).toStdString(), QString::fromStdString(sandboxWindows + "\\EICAR.COM").toLower().toStdString());
        // The fix actions reach the file the walk found.
        EXPECT_EQ(ShellScanWindow::JudgedFileOf(row).value().path, (sandbox.path() / "EICAR.COM").string());
    }

    EXPECT_EQ(text(window().lScanned), ": 4 File[s]");
    EXPECT_EQ(text(window().lIgnored), ": 0 File[s]");
    EXPECT_EQ(text(window().lInFile), ": 3 File[s]");
    EXPECT_EQ(text(window().lRem), ": 0 File[s]");
    EXPECT_EQ(window().pScan->Max(), 4);
    EXPECT_EQ(window().pScan->Value(), 4);
    EXPECT_EQ(window().pScan->Text(), QStringLiteral("100%"));

    ASSERT_EQ(harness.boxes.shown.size(), 1u);
    EXPECT_EQ(harness.boxes.shown[0].title, "Orvalis Antivirus Information");
    EXPECT_EQ(harness.boxes.shown[0].style, platform::vbCritical);
    EXPECT_NE(harness.boxes.shown[0].text.find("Your Computer is BAD"), std::string::npos);
    EXPECT_NE(harness.boxes.shown[0].text.find("File Detected    : 3 File[s]"), std::string::npos);

    EXPECT_TRUE(window().cmdVResult->isEnabled());
    EXPECT_TRUE(window().cmdSkip->isEnabled());
    EXPECT_FALSE(window().tmSpeed->isActive());
    for (QPushButton* button : window().Scan)
        EXPECT_FALSE(button->isHidden());
}

// A screen reader follows the scan on the progress bar: a progress bar by role and name,
// its range the files counted, its value the files scanned and its text the one shown.
TEST_F(ScanDriver, AScreenReaderFollowsTheProgressBarAsAScanRuns)
{
    addCleanFiles(40);
    chooseSandbox();
    QAccessibleInterface* bar = QAccessible::queryAccessibleInterface(window().pScan);
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->role(), QAccessible::ProgressBar);
    EXPECT_EQ(bar->text(QAccessible::Name), QStringLiteral("Progress"));
    ASSERT_NE(bar->valueInterface(), nullptr);
    EXPECT_EQ(bar->text(QAccessible::Value), QStringLiteral("0%"));
    std::optional<std::pair<int, int>> rangeDuringThePass;
    onScanPass([&] {
        rangeDuringThePass
            = std::pair { bar->valueInterface()->minimumValue().toInt(), bar->valueInterface()->maximumValue().toInt() };
    });

    window().Scan[2]->click();

    EXPECT_EQ(rangeDuringThePass, (std::pair { 0, 40 }));
    EXPECT_EQ(bar->valueInterface()->currentValue().toInt(), 40);
    EXPECT_EQ(bar->text(QAccessible::Value), QStringLiteral("100%"));
    EXPECT_EQ(bar->text(QAccessible::Description), QStringLiteral("100%"));
    EXPECT_FALSE(bar->state().offscreen);
}

// What a scan could not read is no clean verdict: its report keeps its lines, gives no
// verdict of Okay and names what it could not read; the next scan starts without it.
TEST_F(ScanDriver, ReportNamesWhatCouldNotBeReadInPlaceOfOkay)
{
    // Every read fails, so the sandbox holds one file alone.
    const std::string broken = sandbox.write("broken.exe", "MZ and more").string();
    const std::string locked = (sandbox.path() / "locked").string();
    const auto failing = std::make_error_code(std::errc::io_error);
    std::optional<ovtest::ScopedReadFault> fault;
    fault.emplace([&](std::int64_t) { return failing; });
    // Right after the walk has met the file: a verdict whose checks fail on it twice tells
    // it twice, and a folder the walk could not list comes next.
    onScanPass([&] {
        ShellScanWindow& scanWindow = harness.program().scanWindow;
        scanWindow.reportFileError(broken, failing.message());
        scanWindow.reportFolderError(sandboxWindows + "\\locked", "Permission denied");
    });
    chooseSandbox();

    window().Scan[2]->click();

    ASSERT_EQ(harness.boxes.shown.size(), 1u);
    EXPECT_EQ(harness.boxes.shown[0].style, platform::vbExclamation);
    const std::string& report = harness.boxes.shown[0].text;
    EXPECT_EQ(report.substr(0, report.find("Time")),
        "Orvalis Report !\r\n\r\nFile Scanned     : 1 File[s]\r\nFile Ignored      : 0 File[s]\r\n"
        "File Detected    : 0 File[s]\r\n");
    EXPECT_EQ(report.find("Your Computer is"), std::string::npos) << report;
    const std::string lockedLine = "\r\n" + locked + " : Permission denied";
    const std::string brokenLine = "\r\n" + broken + " : " + failing.message();
    const std::string unread = "\r\n\r\nNot Scanned, as they could not be read : 1 File[s] and 1 Folder[s]";
    EXPECT_TRUE(report.ends_with(unread + brokenLine + lockedLine)) << report;

    fault.reset();
    pump.reset();
    harness.boxes.shown.clear();
    chooseSandbox();
    window().Scan[2]->click();

    ASSERT_EQ(harness.boxes.shown.size(), 1u);
    EXPECT_EQ(harness.boxes.shown[0].style, platform::vbInformation);
    EXPECT_TRUE(harness.boxes.shown[0].text.ends_with("\r\n\r\nYour Computer is Okay")) << harness.boxes.shown[0].text;
}

TEST_F(ScanDriver, FullScanWalksTheDriveRoots)
{
    window();
    ovtest::SandboxDrive drive;
    drive.folder().write("deep/eicar.txt", Eicar);

    window().Scan[0]->click();

    EXPECT_EQ(rowNames(), std::set<std::string> { "EICAR-Test-File" });
    EXPECT_EQ(window().drvList->count(), 1);
    EXPECT_EQ(text(window().lScanned), ": 1 File[s]");
}

TEST_F(ScanDriver, TheOlderQuickScanRunsThePassesOnlyWhileNoScanRunsAndKeepsTheCounts)
{
    window();
    ovtest::SandboxDrive drive;
    // The documents folder is the sandbox's home; the other Quick Scan folders lie on no drive.
    drive.write("home\\eicar.com", Eicar);
    window().lvMal->addRow({ "Earlier.Find", "c:\\earlier.exe" }, 0);
    state().FilesScanned = "7";

    state().ScanStopped = OvFalse; // a scan runs
    window().RunQuickScanOld();
    EXPECT_EQ(window().lvMal->topLevelItemCount(), 1);
    EXPECT_EQ(state().FilesScanned, "7");

    state().ScanStopped = OvTrue;
    window().RunQuickScanOld();
    EXPECT_EQ(rowNames(), (std::set<std::string> { "Earlier.Find", "EICAR-Test-File" }));
    EXPECT_GT(std::stoi(state().FilesScanned), 7);
    EXPECT_TRUE(harness.boxes.shown.empty());
}

struct CancelCase {
    bool protectionSwitch;
    bool protectionBefore;
    bool protectionAfter;
};

class CancelledChooser : public ScanDriver, public testing::WithParamInterface<CancelCase> { };

TEST_P(CancelledChooser, ScansNothingAndShowsNoReport)
{
    sandbox.write("EICAR.COM", Eicar);
    window();
    harness.program().protectionSwitch.set(GetParam().protectionBefore);
    // Ticked or cleared after, and not applied.
    window().switchBox(Switch::Protection).setChecked(GetParam().protectionSwitch);

    window().Scan[2]->click();

    EXPECT_EQ(harness.logged("ChooseFolder").size(), 1u);
    EXPECT_TRUE(harness.boxes.shown.empty());
    EXPECT_EQ(window().lvMal->topLevelItemCount(), 0);
    EXPECT_EQ(state().FilesScanned, "0");
    EXPECT_TRUE(window().cmdVResult->isEnabled());
    EXPECT_EQ(harness.program().protectionSwitch.acting(), GetParam().protectionAfter);
}

// The protection ends as it was: a box ticked but not saved does not switch it on.
INSTANTIATE_TEST_SUITE_P(ProtectionSwitch, CancelledChooser,
    testing::Values(CancelCase { true, false, false }, CancelCase { false, false, false }, CancelCase { false, true, true },
        CancelCase { true, true, true }));

struct ProtectionCase {
    const char* name;
    bool onBefore;
    // Times the tray's "Enable OV-Protection" is chosen while the scan pass runs.
    int trayClicks;
    bool onAfter;
};

class ProtectionAcrossAScan : public ScanDriver, public testing::WithParamInterface<ProtectionCase> { };

// The scan holds the watchers off while it walks; afterwards the protection stands as its
// user last set it, through the tray during the scan included, and the items follow it.
TEST_P(ProtectionAcrossAScan, EndsAsItsUserLastSetIt)
{
    const ProtectionCase& c = GetParam();
    addCleanFiles(200);
    basConfig::ShowProtectionState(harness.program(), c.onBefore);
    frRTP& tray = harness.program().protectionWindow();
    bool actingOnScanPass = true;
    onScanPass([&] {
        actingOnScanPass = harness.program().protectionSwitch.acting();
        for (int i = 0; i < c.trayClicks; ++i)
            tray.mnEP->trigger();
    });
    chooseSandbox();

    window().Scan[2]->click();

    ASSERT_EQ(harness.boxes.shown.size(), 1u) << "the report";
    EXPECT_FALSE(actingOnScanPass);
    EXPECT_EQ(harness.program().protectionSwitch.acting(), c.onAfter);
    EXPECT_EQ(tray.mnEP->isChecked(), c.onAfter);
    EXPECT_EQ(window().switchBox(Switch::Protection).Value(), c.onAfter ? 1 : 0);
    EXPECT_EQ(text(window().Label18), c.onAfter ? "Enable" : "Disable");
}

INSTANTIATE_TEST_SUITE_P(TrayDuringTheScan, ProtectionAcrossAScan,
    testing::Values(ProtectionCase { "OnStaysOn", true, 0, true }, ProtectionCase { "SwitchedOff", true, 1, false },
        ProtectionCase { "OffAndOnAgain", true, 2, true }, ProtectionCase { "OffStaysOff", false, 0, false },
        ProtectionCase { "SwitchedOn", false, 1, true }),
    [](const testing::TestParamInfo<ProtectionCase>& info) { return std::string(info.param.name); });

TEST_F(ScanDriver, StopDuringTheCountRunsNoScanPassButReports)
{
    addCleanFiles(40);
    during([&] {
        window().cmdStop->click();
        return true;
    });
    chooseSandbox();

    window().Scan[2]->click();

    EXPECT_EQ(state().ScanStopped, OvTrue);
    EXPECT_EQ(state().CountingFiles, OvFalse);
    EXPECT_EQ(state().FilesScanned, "0");
    ASSERT_EQ(harness.boxes.shown.size(), 1u);
    EXPECT_NE(harness.boxes.shown[0].text.find("Your Computer is Okay"), std::string::npos);
}

TEST_F(ScanDriver, SkipLeavesTheRemainingUnknownAndTheBarAlone)
{
    addCleanFiles(200);
    during([&] {
        window().cmdSkip->click();
        return true;
    });
    chooseSandbox();

    window().Scan[2]->click();

    EXPECT_EQ(text(window().lRem), ": Unknow");
    EXPECT_EQ(window().pScan->Value(), 0);
    EXPECT_EQ(window().pScan->Text(), QStringLiteral("0%"));
    // The root being counted is counted to its end, so every file is still scanned.
    EXPECT_EQ(state().FilesScanned, "200");
}

TEST_F(ScanDriver, PauseHoldsTheWalkUntilResume)
{
    addCleanFiles(40);
    std::string atPause;
    std::string atResume;
    onScanPass([&] {
        window().cmdPause->click();
        EXPECT_EQ(window().cmdPause->text(), QStringLiteral("RESUME"));
        atPause = state().FilesScanned;
        later(200, [&] {
            atResume = state().FilesScanned;
            window().cmdPause->click();
        });
    });
    chooseSandbox();

    window().Scan[2]->click();

    EXPECT_FALSE(atPause.empty());
    EXPECT_EQ(atResume, atPause);
    EXPECT_EQ(state().FilesScanned, "40");
    EXPECT_EQ(window().cmdPause->text(), QStringLiteral("PAUSE"));
}

TEST_F(ScanDriver, PausedWalkWaitsForEventsWithoutUsingTheProcessor)
{
    addCleanFiles(40);
    double busySeconds = -1;
    double pausedSeconds = 0;
    onScanPass([&] {
        window().cmdPause->click();
        const double busyBefore = processorSeconds();
        const auto pausedAt = std::chrono::steady_clock::now();
        later(1000, [&, busyBefore, pausedAt] {
            busySeconds = processorSeconds() - busyBefore;
            pausedSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - pausedAt).count();
            window().cmdPause->click();
        });
    });
    chooseSandbox();

    window().Scan[2]->click();

    ASSERT_GE(pausedSeconds, 1.0);
    std::printf("processor time while paused: %.4f s in %.3f s\n", busySeconds, pausedSeconds);
    // A walk that pumped without waiting would keep a whole core busy.
    EXPECT_LT(busySeconds / pausedSeconds, 0.05);
    EXPECT_EQ(state().FilesScanned, "40");
}

TEST_F(ScanDriver, StopWhilePausedEndsThePauseAndTheWalk)
{
    addCleanFiles(40);
    onScanPass([&] {
        window().cmdPause->click();
        later(50, [&] { window().cmdStop->click(); });
    });
    chooseSandbox();

    window().Scan[2]->click();

    EXPECT_EQ(state().ScanPaused, OvFalse);
    EXPECT_EQ(window().cmdPause->text(), QStringLiteral("PAUSE"));
    EXPECT_NE(state().FilesScanned, "40");
    EXPECT_EQ(harness.boxes.shown.size(), 1u);
    // The next PAUSE pauses again.
    window().cmdPause->click();
    EXPECT_EQ(state().ScanPaused, OvTrue);
}

TEST_F(ScanDriver, RemainingStopsAtNoneWhenTheTreeGrowsDuringTheScan)
{
    for (int folder = 0; folder < 20; ++folder) {
        const std::string name = std::to_string(folder);
        sandbox.write("g" + name + "/counted.txt", "plain text");
    }
    // Most folders are listed only after this, so the walk meets many files the count
    // never saw.
    onScanPass([&] {
        for (int folder = 0; folder < 20; ++folder) {
            const std::string name = std::to_string(folder);
            for (int added = 0; added < 10; ++added) {
                const std::string number = std::to_string(added);
                sandbox.write("g" + name + "/added" + number + ".txt", "plain text");
            }
        }
    });
    chooseSandbox();

    window().Scan[2]->click();

    EXPECT_GT(std::stoi(state().FilesScanned), 20 + 100);
    EXPECT_EQ(text(window().lRem), ": 0 File[s]");
    EXPECT_EQ(window().pScan->Text(), QStringLiteral("100%"));
}

struct CloseCase {
    bool paused;
    bool commandLineInstance;
};

// Closing the window in the middle of a scan, as its user does. Run again under a real
// X server, where the close is the window manager's message.
class ScanClosedByItsWindow : public ScanDriver, public testing::WithParamInterface<CloseCase> { };

TEST_P(ScanClosedByItsWindow, EndsTheScanWithoutAReportOrAWindowLoadedAgain)
{
    const CloseCase& when = GetParam();
    addCleanFiles(200);
    sandbox.write("d0/eicar.com", Eicar);
    frMain& scanning = window();
    scanning.switchBox(Switch::Protection).setChecked(true);
    harness.program().protectionSwitch.set(true);
    harness.program().shell.CommandLineInstance = when.commandLineInstance ? OvTrue : OvFalse;
    bool closed = false;
    bool heldAfterClose = false;
    onScanPass([&] {
        if (!when.paused) {
            closed = ovtest::CloseLikeTheUser(scanning);
            return;
        }
        scanning.cmdPause->click();
        later(50, [&] { closed = ovtest::CloseLikeTheUser(scanning); });
        // A pause the close did not end would hold the walk for good: note it, let go.
        later(6000, [&] {
            heldAfterClose = state().ScanPaused == OvTrue;
            state().ScanPaused = OvFalse;
        });
    });
    chooseSandbox();

    scanning.Scan[2]->click();

    EXPECT_TRUE(closed);
    EXPECT_FALSE(heldAfterClose);
    // No report, so no verdict on files never judged, and none read from a new window.
    EXPECT_TRUE(harness.boxes.shown.empty());
    EXPECT_FALSE(harness.program().mainWindowLoaded());
    EXPECT_EQ(state().ScanStopped, OvTrue);
    EXPECT_EQ(state().ScanPaused, OvFalse);
    EXPECT_LT(std::stoi(state().FilesScanned), 201);
    EXPECT_TRUE(harness.program().protectionSwitch.acting());
    // A command-line instance ends with its window; any other lives on in the tray.
    EXPECT_EQ(harness.ends, when.commandLineInstance ? 1 : 0);
    EXPECT_EQ(harness.program().form1Loaded(), !when.commandLineInstance);
}

INSTANTIATE_TEST_SUITE_P(DuringTheWalkOrAPause, ScanClosedByItsWindow,
    testing::Values(CloseCase { false, false }, CloseCase { true, false }, CloseCase { false, true },
        CloseCase { true, true }));

struct PathAfterS {
    const char* argument;
    // The files the report counts, or nullptr for a path that is not there.
    const char* scanned;
};

// The command line as the program reads it at its start, in the folder it was started in.
class CommandLineScan : public ScanDriver, public testing::WithParamInterface<PathAfterS> { };

TEST_P(CommandLineScan, TakesThePathFromTheStartingFolderAndJudgesAFileItself)
{
    sandbox.write("t1/eicar.com", Eicar);
    sandbox.write("t1/readme.txt", "plain text");
    const auto workingFolder = std::filesystem::current_path();
    std::filesystem::current_path(sandbox.path());
    const char* argv[] = { "Orvalis", "/S", GetParam().argument };
    const std::string commandLine = platform::CommandLineText(3, argv);
    std::filesystem::current_path(workingFolder);

    basMain::Main(harness.program(), commandLine);

    ASSERT_EQ(harness.boxes.shown.size(), 1u);
    const ovtest::ShownBox& box = harness.boxes.shown[0];
    EXPECT_EQ(state().PendingScanPath, "");
    if (!GetParam().scanned) {
        EXPECT_EQ(box.title, "Orvalis Error !");
        EXPECT_EQ(box.text, sandboxWindows + "\\" + GetParam().argument + " Not Found !");
        EXPECT_TRUE(rowNames().empty());
        return;
    }
    EXPECT_EQ(rowNames(), std::set<std::string> { "EICAR-Test-File" });
    EXPECT_NE(box.text.find("File Scanned     : " + std::string(GetParam().scanned) + " File[s]"), std::string::npos);
    EXPECT_NE(box.text.find("Your Computer is BAD"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(RelativeFolderFileOrNothing, CommandLineScan,
    testing::Values(PathAfterS { "t1", "2" }, PathAfterS { "./t1", "2" }, PathAfterS { ".", "2" },
        PathAfterS { "t1/eicar.com", "1" }, PathAfterS { "no-such", nullptr }));

// A file named "..\\notes.txt" in Downloads, named on the command line as typed there,
// by its full path, and as the file managers' "Scan With" entry hands it (a file URI):
// that file is judged, not "notes.txt" a folder higher.
class CommandLineBackslashName : public ScanDriver, public testing::WithParamInterface<const char*> { };

TEST_P(CommandLineBackslashName, JudgesTheFileOfThatName)
{
    sandbox.write("Downloads/..\\notes.txt", Eicar);
    sandbox.write("notes.txt", "plain text");
    const auto downloads = sandbox.path() / "Downloads";
    std::string argument = GetParam();
    if (argument == "full")
        argument = (downloads / "..\\notes.txt").string();
    if (argument == "uri")
        argument = *platform::ChosenItems::AbsolutePath("file://" + downloads.string() + "/..%5Cnotes.txt", "/");
    const auto workingFolder = std::filesystem::current_path();
    std::filesystem::current_path(downloads);
    const char* argv[] = { "Orvalis", "/S", argument.c_str() };
    const std::string commandLine = platform::CommandLineText(3, argv);
    std::filesystem::current_path(workingFolder);
    EXPECT_EQ(commandLine, "/S " + (downloads / "..\\notes.txt").string());

    basMain::Main(harness.program(), commandLine);

    ASSERT_EQ(harness.boxes.shown.size(), 1u);
    const std::string& report = harness.boxes.shown[0].text;
    EXPECT_EQ(rowNames(), std::set<std::string> { "EICAR-Test-File" });
    EXPECT_NE(report.find("File Scanned     : 1 File[s]"), std::string::npos) << report;
    EXPECT_NE(report.find("Your Computer is BAD"), std::string::npos) << report;
}

INSTANTIATE_TEST_SUITE_P(TypedFullOrFromAFileManager, CommandLineBackslashName,
    testing::Values("..\\notes.txt", "full", "uri"));

struct PercentCase {
    std::int32_t max;
    const char* scanned;
    const char* text;
};

class ProgressText : public ScanDriver, public testing::WithParamInterface<PercentCase> { };

TEST_P(ProgressText, ShowsWholePercentagesFromTenOn)
{
    window().pScan->setMax(GetParam().max);
    state().CountingFiles = OvTrue;
    state().FilesScanned = GetParam().scanned;
    window().tmSpeed_Timer();
    EXPECT_EQ(window().pScan->Text().toStdString(), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Percentages, ProgressText,
    testing::Values(PercentCase { 100, "9", "0%" }, PercentCase { 100, "10", "10%" }, PercentCase { 8, "1", "12%" },
        PercentCase { 8, "3", "38%" }, PercentCase { 4, "9", "100%" }));

TEST_F(ScanDriver, ElapsedTimeCarriesSecondsIntoMinutesAndHours)
{
    state().ElapsedSeconds = 0;
    for (int tick = 0; tick < 62; ++tick)
        window().tmSpeed_Timer();
    EXPECT_EQ(text(window().lTime), ": 00:01:02");

    state().ElapsedMinutes = 59;
    state().ElapsedSeconds = 59;
    window().tmSpeed_Timer();
    EXPECT_EQ(text(window().lTime), ": 01:00:00");
}

TEST_F(ScanDriver, CountTimerShowsTheFilesFoundSoFar)
{
    state().ScanTally = "17";
    window().tmBuff_Timer();
    EXPECT_EQ(text(window().lblFile), "Getting information from your Computer\r\nFile to scan 17");
}

TEST(ScanDriverStartup, DamagedListIsReportedAndTheStartGoesOn)
{
    ShellHarness harness;
    DesktopStartupServices services;
    harness.realStartup = &services;
    frMain& window = harness.program().mainWindow();

    ASSERT_FALSE(harness.boxes.shown.empty());
    EXPECT_EQ(harness.boxes.shown[0].title, "Orvalis Error !");
    EXPECT_EQ(harness.boxes.shown[0].style, platform::vbCritical);
    EXPECT_EQ(harness.ends, 0);
    EXPECT_FALSE(window.windowTitle().isEmpty());
}

} // namespace
