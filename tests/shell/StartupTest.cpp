// Command-line modes, the start-up's order of steps, missing support files and the
// ways the program ends.
#include "shell/Form1.h"
#include "shell/basMain.h"
#include "shell/frMain.h"
#include "shell/frRTP.h"
#include "tests/shell/ShellHarness.h"

#include <QLabel>
#include <gtest/gtest.h>

using ovtest::ShellHarness;

namespace {

// Each case is one command line and what Main should leave. loaded tells whether the main window
// exists afterwards, and visible is checked only when it does.
struct ModeCase {
    const char* commandLine;
    bool loaded;
    bool visible;
    std::int16_t commandLineInstance;
    std::int16_t scanStopped;
    // How the Custom Scan began: "chooser" (the folder was asked for and the cancel
    // ended it), empty for no scan, else the message that the pending path is not there.
    const char* scan;
};

class CommandLineModes : public testing::TestWithParam<ModeCase> { };

TEST_P(CommandLineModes, SelectTheInstanceMode)
{
    const ModeCase& mode = GetParam();
    ShellHarness harness;
    Program& program = harness.program();
    basMain::Main(program, mode.commandLine);

    EXPECT_EQ(program.mainWindowLoaded(), mode.loaded);
    if (mode.loaded) {
        EXPECT_EQ(program.mainWindow().isVisible(), mode.visible);
    }
    EXPECT_EQ(program.shell.CommandLineInstance, mode.commandLineInstance);
    EXPECT_EQ(program.scan().ScanStopped, mode.scanStopped);
    const std::string scan = mode.scan;
    EXPECT_EQ(harness.logged("ChooseFolder"),
        scan == "chooser" ? std::vector<std::string> { "ChooseFolder Choose a Path ..." }
                          : std::vector<std::string> {});
    // Any scan text other than empty or chooser is the expected message, shown when the path after
    // /S is not there. The pending path is then cleared.
    const bool missing = !scan.empty() && scan != "chooser";
    ASSERT_EQ(harness.boxes.shown.size(), missing ? 1u : 0u);
    if (missing) {
        EXPECT_EQ(harness.boxes.shown[0].text, scan);
        EXPECT_EQ(program.scan().PendingScanPath, "");
    }
    // Unknown modes end silently; known ones do not end at all.
    EXPECT_EQ(harness.ends, mode.loaded ? 0 : 1);
}

// The mode letter is read in either case, and anything after /U is ignored. After /S one character
// is skipped, so /SXC:\no-such looks for C:\no-such, while a bare /S or /S with a space asks for a
// folder. Lines that are neither mode load nothing and end once.
INSTANTIATE_TEST_SUITE_P(Modes, CommandLineModes,
    testing::Values(ModeCase { "", true, true, OvFalse, OvTrue, "" },
        ModeCase { "/U", true, false, OvFalse, OvTrue, "" }, ModeCase { "/uxyz", true, false, OvFalse, OvTrue, "" },
        ModeCase { "/S C:\\no-such-data", true, true, OvTrue, OvFalse, "C:\\no-such-data Not Found !" },
        ModeCase { "/s c:\\No Such Files", true, true, OvTrue, OvFalse, "c:\\No Such Files Not Found !" },
        ModeCase { "/S", true, true, OvTrue, OvFalse, "chooser" },
        ModeCase { "/S ", true, true, OvTrue, OvFalse, "chooser" },
        ModeCase { "/SXC:\\no-such", true, true, OvTrue, OvFalse, "C:\\no-such Not Found !" },
        ModeCase { "/X", false, false, OvFalse, OvTrue, "" }, ModeCase { "-S", false, false, OvFalse, OvTrue, "" },
        ModeCase { "scan", false, false, OvFalse, OvTrue, "" }));

// In a hidden start-up the protection window gets its folder windows and the tray icon is added.
// The support files are then tested in table order, with the first database loaded right after its
// own check.
TEST(Startup, RunsItsStepsInOrder)
{
    ShellHarness harness;
    basMain::Main(harness.program(), "/U");
    const std::string& folder = harness.windowsFolder;
    std::vector<std::string> expected = { "NewShellWindows", "AddTrayIcon",
        "FileExists " + folder + "\\Actived\\morqixD.ovdb", "LoadDatabase " + folder + "\\Actived\\morqixD.ovdb" };
    for (const char* rest : { "\\Actived\\morqixA.ovdb", "\\Actived\\morqixB.ovdb", "\\Actived\\morqixC.ovdb",
             "\\Actived\\HashOvsha.dll", "\\Actived\\MD5HashOv.dll", "\\ControlX\\Glimra.ocx",
             "\\ControlX\\OVButtons3.ocx", "\\ControlX\\OVButtons5.ocx" })
        expected.push_back("FileExists " + folder + rest);
    // The signatures, the icon checksums and the settings from Setting.ini follow only once all
    // nine files are found.
    expected.insert(expected.end(),
        { "InitSignatures", "InitIconChecksums", "LoadSettings " + folder + "\\Setting.ini", "ApplySettings" });
    EXPECT_EQ(harness.log, expected);
}

// Start-up steps that note which main window they reach.
class WindowNotingStartup final : public StartupServices {
public:
    std::vector<const frMain*> reached;

    void LoadDatabase(Program& program, const std::string&) override { note(program); }
    void InitSignatures(Program& program) override { note(program); }
    void InitIconChecksums(Program& program) override { note(program); }
    void LoadSettings(Program& program, const std::string&) override { note(program); }
    void ApplySettings(Program& program) override { note(program); }

private:
    // Records the main window as the program returns it at the moment of each step.
    void note(Program& program) { reached.push_back(&program.mainWindow()); }
};

// The window is the main window before its start-up runs: what the start-up does through
// the main window (its own steps, the protection window it loads) reaches the window being
// started, and no second window is loaded and started meanwhile.
TEST(Startup, StepsReachTheWindowBeingStarted)
{
    ShellHarness harness;
    WindowNotingStartup startup;
    harness.realStartup = &startup;
    Program& program = harness.program();
    basMain::Main(program, "/U");

    const frMain* loaded = &program.mainWindow();
    // All five overridden steps reached the one window that Main ended with.
    EXPECT_EQ(startup.reached, std::vector<const frMain*>(5, loaded));
    // Nine checks mean the start-up ran once and not again for a second window.
    EXPECT_EQ(harness.logged("FileExists").size(), ovtest::SupportFiles.size()) << "one start-up";
    // Equal cache keys show the protection window took its icon from this window.
    EXPECT_EQ(program.protectionWindow().windowIcon().cacheKey(), loaded->windowIcon().cacheKey());
}

TEST(Startup, WritesTheVersionIntoCaptionAndLabels)
{
    ShellHarness harness;
    basMain::Main(harness.program(), "/U");
    frMain& window = harness.program().mainWindow();
    EXPECT_EQ(window.windowTitle(), "Orvalis Antivirus V.2.0.0 2013");
    EXPECT_EQ(window.Label5->text(), "2.0.0");
    EXPECT_EQ(window.Label999->text(), ":2.0.0");
}

struct MissingCase {
    std::size_t index;
    const char* message;
};

class MissingSupportFile : public testing::TestWithParam<MissingCase> { };

// Each case removes one file by its index in SupportFiles and expects the message for that file.
TEST_P(MissingSupportFile, ShowsItsMessageAndEnds)
{
    const MissingCase& missing = GetParam();
    ShellHarness harness;
    harness.removeSupportFile(ovtest::SupportFiles[missing.index]);
    basMain::Main(harness.program(), "");

    ASSERT_EQ(harness.boxes.shown.size(), 1u);
    EXPECT_EQ(harness.boxes.shown[0].text, missing.message);
    EXPECT_EQ(harness.boxes.shown[0].title, "Orvalis Error !");
    EXPECT_EQ(harness.boxes.shown[0].style, 16);
    EXPECT_EQ(harness.ends, 1);
    // Files up to the missing one were tested, none after it; the signature list was
    // read only when its own file was there.
    EXPECT_EQ(harness.logged("FileExists").size(), missing.index + 1);
    // The first database is loaded as soon as its check passes, so only a missing first file
    // leaves no load.
    EXPECT_EQ(harness.logged("LoadDatabase").size(), missing.index == 0 ? 0u : 1u);
    EXPECT_TRUE(harness.logged("InitSignatures").empty());
    EXPECT_TRUE(harness.logged("LoadSettings").empty());
    // The start-up stops where it stands: the window was never shown.
    EXPECT_FALSE(harness.program().mainWindow().isVisible());
    // The protection window was loaded before the files were tested and stays.
    EXPECT_TRUE(harness.program().protectionWindowLoaded());
}

INSTANTIATE_TEST_SUITE_P(InTableOrder, MissingSupportFile,
    testing::Values(MissingCase { 0, "Database Virus Not Found !" }, MissingCase { 1, "Database Virus Not Found !" },
        MissingCase { 2, "Database Virus Not Found !" }, MissingCase { 3, "Database Virus Not Found !" },
        MissingCase { 4, "HashOvsha.dll Not Found !" }, MissingCase { 5, "MD5HashOv.dll Not Found !" },
        MissingCase { 6, "Glimra.ocx Not Found !" }, MissingCase { 7, "OVButtons3.ocx Not Found !" },
        MissingCase { 8, "OVButtons5.ocx Not Found !" }));

// The check wants a file, so a folder under the same name gives the same message as a removed
// file.
TEST(Startup, AFolderInPlaceOfASupportFileCountsAsMissing)
{
    ShellHarness harness;
    harness.removeSupportFile("ControlX/Glimra.ocx");
    harness.folder.makeFolder("ControlX/Glimra.ocx");
    basMain::Main(harness.program(), "");
    ASSERT_EQ(harness.boxes.shown.size(), 1u);
    EXPECT_EQ(harness.boxes.shown[0].text, "Glimra.ocx Not Found !");
}

// A command-line scan adds no tray icon, and closing its window both unloads it and ends the
// program.
TEST(Startup, CommandLineScanAddsNoTrayIconAndEndsWhenItsWindowCloses)
{
    ShellHarness harness;
    Program& program = harness.program();
    basMain::Main(program, "/S C:\\data");
    EXPECT_TRUE(harness.logged("AddTrayIcon").empty());
    program.mainWindow().close();
    EXPECT_EQ(harness.ends, 1);
    EXPECT_FALSE(program.mainWindowLoaded());
}

// With an earlier instance running, even /U shows the window and adds no icon. The program then
// acts as a command-line instance that ends on close.
TEST(Startup, SecondInstanceShowsItsWindowEvenHiddenAndEndsOnClose)
{
    ShellHarness harness;
    harness.previousInstance = true;
    Program& program = harness.program();
    basMain::Main(program, "/U");
    EXPECT_EQ(program.shell.CommandLineInstance, OvTrue);
    EXPECT_TRUE(program.mainWindow().isVisible());
    EXPECT_TRUE(harness.logged("AddTrayIcon").empty());
    EXPECT_EQ(harness.ends, 0);
    program.mainWindow().close();
    EXPECT_EQ(harness.ends, 1);
}

// A tray start-up keeps running after its window closes, and Form1 and the protection window stay
// loaded.
TEST(Startup, TrayInstanceOutlivesItsWindowAndReloadsItInFull)
{
    ShellHarness harness;
    Program& program = harness.program();
    basMain::Main(program, "");
    program.mainWindow().close();
    EXPECT_EQ(harness.ends, 0);
    EXPECT_FALSE(program.mainWindowLoaded());
    EXPECT_TRUE(program.form1Loaded());
    EXPECT_TRUE(program.protectionWindowLoaded());

    // Any use loads it again, hidden, with the whole start-up.
    frMain& again = program.mainWindow();
    EXPECT_FALSE(again.isVisible());
    // There are two of each because the reload repeated the start-up steps.
    EXPECT_EQ(harness.logged("LoadDatabase").size(), 2u);
    EXPECT_EQ(harness.logged("ApplySettings").size(), 2u);
    // The protection window is loaded once per process.
    EXPECT_EQ(harness.logged("NewShellWindows").size(), 1u);
}

// The exit command on the protection window removes the icon, unloads both windows and ends once.
TEST(Startup, ExitFromTheTrayRemovesTheIconUnloadsAndEnds)
{
    ShellHarness harness;
    Program& program = harness.program();
    basMain::Main(program, "");
    program.protectionWindow().mnEA_Click();
    EXPECT_EQ(harness.logged("DeleteTrayIcon").size(), 1u);
    EXPECT_FALSE(program.mainWindowLoaded());
    EXPECT_FALSE(program.protectionWindowLoaded());
    EXPECT_EQ(harness.ends, 1);
}

// Closing hides the protection window but keeps it loaded, unlike the main window.
TEST(Startup, ClosingTheProtectionWindowOnlyHidesIt)
{
    ShellHarness harness;
    Program& program = harness.program();
    basMain::Main(program, "");
    frRTP& protection = program.protectionWindow();
    protection.show();
    protection.close();
    EXPECT_FALSE(protection.isVisible());
    EXPECT_TRUE(program.protectionWindowLoaded());
}

} // namespace
