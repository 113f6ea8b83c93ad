// The tray menu of the protection window: its items, the tools it starts, the double
// click, and a start at logon on a desktop without a tray.
#include "shell/basMain.h"
#include "shell/frMain.h"
#include "shell/frRTP.h"
#include "tests/shell/ShellHarness.h"
#include "tests/support/SandboxDrive.h"

#include <QAction>
#include <QCoreApplication>
#include <QMenu>
#include <QThread>
#include <chrono>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <optional>

namespace {

using ovtest::ShellHarness;

// Caption, or "-" for a separator, "[x]"/"[ ]" before checkable items, "(hidden)" after
// invisible ones.
std::vector<std::string> layout(const QMenu& menu)
{
    // Builds one string per action in menu order so a whole menu can be compared against a single
    // expected vector; a separator always becomes "-" whatever its text is.
    std::vector<std::string> items;
    for (const QAction* item : menu.actions()) {
        std::string text = item->isSeparator() ? "-" : item->text().toStdString();
        // The check prefix goes on before the hidden suffix, so a checked item that is also
        // invisible reads "[x] Name (hidden)".
        if (item->isCheckable())
            text = (item->isChecked() ? "[x] " : "[ ] ") + text;
        if (!item->isVisible())
            text += " (hidden)";
        items.push_back(text);
    }
    return items;
}

// Looks up an action by its object name, not its caption, and searches every descendant of the
// menu; it returns null when no action has that name.
QAction* item(const QMenu& menu, const char* name) { return menu.findChild<QAction*>(QString::fromLatin1(name)); }

TEST(TrayMenu, ItemsInTheirOrder)
{
    // The layout is read from the protection window without running basMain::Main first.
    ShellHarness harness;
    const frRTP& tray = harness.program().protectionWindow();
    EXPECT_EQ(tray.mnFile->title(), "File");
    // "Setting" stays in the action list because it is only made invisible, so it still takes its
    // place between "Tools" and "About".
    EXPECT_EQ(layout(*tray.mnFile),
        (std::vector<std::string> { "Open Orvalis Interface", "-", "[x] Run on Start-Up", "[x] Enable OV-Protection",
            "-", "Tools", "Setting (hidden)", "About", "Cancel Menu", "-", "Exit Aplication" }));
    EXPECT_EQ(layout(*tray.mnTools),
        (std::vector<std::string> { "Folder Lock", "Fix Document", "Process Manager", "Startup Manager",
            "On Screen Keyboard", "Sheltrix" }));
}

TEST(TrayMenu, CancelMenuChangesNothingAndAboutOpensTheAboutWindow)
{
    ShellHarness harness;
    // Runs with "/U", the same argument the logon-start test below uses.
    basMain::Main(harness.program(), "/U");
    frRTP& tray = harness.program().protectionWindow();
    // The layout and log are copied before mnHelp is triggered, so the comparisons afterwards show
    // it changed no check, visibility or logged call.
    const auto before = layout(*tray.mnFile);
    const auto log = harness.log;
    tray.mnHelp->trigger();
    EXPECT_EQ(layout(*tray.mnFile), before);
    EXPECT_EQ(harness.log, log);
    tray.mnAbout->trigger();
    // Exactly one "ShowAbout" entry, so About opens its window once per trigger.
    EXPECT_EQ(harness.logged("ShowAbout"), std::vector<std::string> { "ShowAbout" });
}

TEST(TrayMenu, OpenInterfaceLoadsAClosedMainWindowAndShowsItNormal)
{
    ShellHarness harness;
    basMain::Main(harness.program(), "/U");
    harness.program().unloadMainWindow();
    // Delivers pending deferred deletions so that anything the unload scheduled with deleteLater
    // is destroyed before the item runs.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The log is emptied here so the single "ApplySettings" below can only come from the reload.
    harness.log.clear();
    harness.program().protectionWindow().mnOP->trigger();
    ASSERT_TRUE(harness.program().mainWindowLoaded());
    EXPECT_TRUE(harness.program().mainWindow().isVisible());
    // Visible and not minimised together mean the window came back in its normal state.
    EXPECT_FALSE(harness.program().mainWindow().isMinimized());
    // The whole start-up ran again.
    EXPECT_EQ(harness.logged("ApplySettings"), std::vector<std::string> { "ApplySettings" });
}

TEST(TrayMenu, ADoubleClickRestoresAMinimisedMainWindowAndLoadsAClosedOneHidden)
{
    ShellHarness harness;
    basMain::Main(harness.program(), "");
    frMain& window = harness.program().mainWindow();
    window.showMinimized();
    // First case: a loaded but minimised window is restored, not reloaded.
    harness.program().protectionWindow().TrayIcon_DoubleClick();
    EXPECT_FALSE(window.isMinimized());
    EXPECT_TRUE(window.isVisible());

    harness.program().unloadMainWindow();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Second case: after an unload the double click loads the window but, unlike mnOP, leaves it
    // hidden.
    harness.program().protectionWindow().TrayIcon_DoubleClick();
    ASSERT_TRUE(harness.program().mainWindowLoaded());
    EXPECT_FALSE(harness.program().mainWindow().isVisible());
}

TEST(TrayMenu, WithoutATrayALogonStartShowsTheWindowMinimisedAndClosingItEnds)
{
    ShellHarness harness;
    // Makes the harness report that no tray can be reached.
    harness.services.trayReachable = false;
    basMain::Main(harness.program(), "/U");
    ASSERT_TRUE(harness.program().mainWindowLoaded());
    EXPECT_TRUE(harness.program().mainWindow().isVisible());
    EXPECT_TRUE(harness.program().mainWindow().isMinimized());
    harness.program().unloadMainWindow();
    // Closing the only window ends the program once when there is no tray.
    EXPECT_EQ(harness.ends, 1);
}

TEST(TrayMenu, WithATrayClosingTheWindowKeepsTheProgram)
{
    ShellHarness harness;
    basMain::Main(harness.program(), "");
    harness.program().unloadMainWindow();
    // With a tray the program keeps running after its window closes, so no end is counted.
    EXPECT_EQ(harness.ends, 0);
}

// Stand-in tools that write where and how they were started.
class Tools : public testing::Test {
protected:
    void SetUp() override
    {
        // There is no script for MnStarMgr, and AMissingToolStartsNothingAndSaysNothing relies on
        // that.
        for (const char* tool : { "Cubbyra", "Mendrix", "Process", "Keyboard", "Sheltrix" }) {
            // Each script writes "name|argument count|working folder" into a file named after
            // itself in records, so "Keyboard|0|/x" means it got no arguments and ran in /x.
            const auto file = harness.folder.write(tool,
                "#!/bin/sh\nprintf '%s|%s|%s' \"$(basename \"$0\")\" \"$#\" \"$PWD\" > \"" + records.path().string()
                    + "/$(basename \"$0\")\"\n");
            // Without execute permission the scripts could not be started at all.
            std::filesystem::permissions(file, std::filesystem::perms::owner_all);
        }
        // The program loads on the table its folder is on; C: then becomes the sandbox.
        harness.program().protectionWindow();
        drive.emplace();
    }

    std::string record(const std::string& tool) const
    {
        const auto file = records.path() / tool;
        // The tools run as separate processes, so this polls for up to ten seconds in 20 ms steps.
        // On a timeout it returns an empty string, which fails the comparison.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!std::filesystem::exists(file) && std::chrono::steady_clock::now() < deadline)
            QThread::msleep(20);
        // The shell creates the redirect target before printf writes to it, so the short wait lets
        // the record fill in before it is read.
        QThread::msleep(50);
        std::ifstream in(file);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }

    ShellHarness harness;
    // Optional so the sandbox drive can be built after the program has loaded, in the order SetUp
    // needs.
    std::optional<ovtest::SandboxDrive> drive;
    ovtest::TempFolder records;
};

TEST_F(Tools, EachStartsItsProgramWithoutArgumentsInTheRootOfC)
{
    const frRTP& tray = harness.program().protectionWindow();
    // The sandbox folder stands for the root of C:, and it is the working folder every tool must
    // report.
    const std::string root = drive->folder().path().string();
    for (const auto& [control, tool] : std::initializer_list<std::pair<const char*, std::string>> {
             { "MnFoLck", "Cubbyra" }, { "MnMendrix", "Mendrix" }, { "MnProMgr", "Process" },
             { "MnOSK", "Keyboard" }, { "mnSheltrix", "Sheltrix" } }) {
        item(*tray.mnTools, control)->trigger();
        // Streaming the control name shows which item failed.
        EXPECT_EQ(record(tool), tool + "|0|" + root) << control;
    }
}

TEST_F(Tools, AMissingToolStartsNothingAndSaysNothing)
{
    item(*harness.program().protectionWindow().mnTools, "MnStarMgr")->trigger();
    // Gives a wrongly started tool time to write its record. After that, any file in records fails
    // the test.
    QThread::msleep(200);
    for (const auto& entry : std::filesystem::directory_iterator(records.path()))
        ADD_FAILURE() << entry.path();
    // The missing tool must also leave no message box.
    EXPECT_TRUE(harness.boxes.shown.empty());
}

} // namespace
