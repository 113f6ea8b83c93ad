// The Setting page's switches: the settings file, "Save", what applying them sets up
// (registry, logon entry, file-manager entries, drive poll, protection) and the two
// tray items that change a switch directly.
#include "platform/XdgFolders.h"
#include "platform/desktop/AutostartEntry.h"
#include "platform/desktop/FileManagerActions.h"
#include "platform/registry/Registry.h"
#include "shell/DesktopStartupServices.h"
#include "shell/SettingCheckBox.h"
#include "shell/basConfig.h"
#include "shell/basMain.h"
#include "shell/config/SettingsText.h"
#include "shell/frMain.h"
#include "shell/frRTP.h"
#include "tests/shell/ShellHarness.h"
#include "tests/support/TmpfsMount.h"

#include <QAction>
#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <iterator>
#include <sys/stat.h>

namespace {

using platform::RegistryHive;

// Value name "Orvalis Antivirus" under this LocalMachine key holds the logon command that
// ApplySettings writes when STR is on.
constexpr const char* RunKey = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Run";
// Folder verb command, looked up in the LocalMachine hive. Its parent key is expected to be gone
// entirely once CTX is off.
constexpr const char* FolderCommand = "Software\\Classes\\Folder\\shell\\Scan With Orvalis\\command";
// File verb command, looked up in the ClassesRoot hive. The same "/S %1" text as the folder verb
// is expected here.
constexpr const char* FileCommand = "*\\shell\\Scan With Orvalis\\command";

// Reads the whole file as raw bytes. A file that cannot be opened yields an empty string, and a
// link is followed, so the victim test reads through it.
std::string read(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Gives nullopt whenever the query does not report success. Otherwise the data comes back exactly
// as stored, which in these tests ends in a '\0' byte.
std::optional<std::string> registryText(RegistryHive hive, const std::string& key, const std::string& name)
{
    platform::RegistryValue value;
    if (platform::Registry::userStore().queryValue(hive, key, name, value) != platform::RegSuccess)
        return std::nullopt;
    return value.data;
}

// Each test gets a fresh ShellHarness, with its own program folder, message-box log and dialog
// answers. TearDown clears what ApplySettings may have installed under the temporary home.
class Settings : public testing::Test {
protected:
    // Runs after every test, including those that never applied settings, so both removals are
    // expected to report success then as well.
    void TearDown() override
    {
        // Nothing of the program's is left in the temporary home for the next test.
        EXPECT_TRUE(platform::RemoveAutostartEntry("orvalis-antivirus"));
        EXPECT_TRUE(platform::RemoveFileManagerActions({ "orvalis-scan-with", "Scan With Orvalis", {} }));
        std::filesystem::remove_all(platform::XdgConfigHome() / "Orvalis");
    }

    // Loads the main window on first use. Bare calls such as "window();" below exist only to force
    // that load at a chosen moment.
    frMain& window() { return harness.program().mainWindow(); }
    frRTP& tray() { return harness.program().protectionWindow(); }
    std::filesystem::path settingsFile() const { return harness.folder.path() / "Setting.ini"; }
    // The same Setting.ini, written as a Windows-style path under harness.windowsFolder, which is
    // the form LoadSettings takes.
    std::string windowsSettingsFile() const { return harness.windowsFolder + "\\Setting.ini"; }
    // Reads the boxes in the order Switches declares them. Every seven-number vector in these
    // tests relies on that order matching EXT, SZE, HRC, STR, CTX, FLH, RTP, the same order
    // SettingsText::Format uses.
    std::vector<int> values()
    {
        std::vector<int> all;
        for (const SwitchDeclaration& declared : Switches)
            all.push_back(window().switchBox(declared.name).Value());
        return all;
    }
    // Indexes all[i] without a check, so the vector must hold at least one value per declared
    // switch.
    void setValues(const std::vector<int>& all)
    {
        for (std::size_t i = 0; i < Switches.size(); ++i)
            window().switchBox(Switches[i].name).setValue(all[i]);
    }
    // Texts of every message box shown so far, in order. Tests that check boxes more than once
    // clear harness.boxes.shown in between.
    std::vector<std::string> boxTexts() const
    {
        std::vector<std::string> texts;
        for (const auto& box : harness.boxes.shown)
            texts.push_back(box.text);
        return texts;
    }

    ovtest::ShellHarness harness;
};

TEST_F(Settings, AFileEditedByHandLoadsAndSavesBackByteForByte)
{
    harness.folder.write("Setting.ini", "EXT = 1\nSZE = 0\nHRC = 2\nSTR = 0\nCTX = 3\nFLH = x\nRTP = 0\n");
    // FLH is set to 1 beforehand, so that its unreadable "x" line can be seen to leave the box at
    // 1 rather than 0.
    window().switchBox(Switch::AutoScanFlashDisk).setValue(1);
    basConfig::LoadSettings(harness.program(), windowsSettingsFile());
    // A letter leaves its box as it was.
    EXPECT_EQ(values(), (std::vector<int> { 1, 0, 2, 0, 3, 1, 0 }));
    // A stored 2 shows as a partly checked box.
    EXPECT_EQ(window().switchBox(Switch::Heuristics).checkState(), Qt::PartiallyChecked);
    // A stored 3 for CTX keeps that value, as values() shows, yet the box is drawn unchecked.
    EXPECT_EQ(window().switchBox(Switch::ContextMenu).checkState(), Qt::Unchecked);

    window().cmdSSet->click();
    // Save writes the loaded values, including FLH's kept 1, in Format's layout rather than the
    // hand-edited text.
    EXPECT_EQ(read(settingsFile()), SettingsText::Format({ 1, 0, 2, 0, 3, 1, 0 }));
    ASSERT_EQ(harness.boxes.shown.size(), 1u);
    EXPECT_EQ(harness.boxes.shown[0].text, "Done !");
    EXPECT_EQ(harness.boxes.shown[0].title, "Information !");
    EXPECT_EQ(harness.boxes.shown[0].style, platform::vbInformation | platform::vbOKOnly);
}

TEST_F(Settings, AMissingFileLeavesTheBoxes)
{
    // A non-default pattern, so any change made by the load would show up.
    setValues({ 1, 1, 0, 0, 0, 1, 1 });
    basConfig::LoadSettings(harness.program(), windowsSettingsFile());
    EXPECT_EQ(values(), (std::vector<int> { 1, 1, 0, 0, 0, 1, 1 }));
}

// Only a regular file of settings size is read: a FIFO or a link to a device never holds
// up the start, and a huge file is refused with a message. The boxes keep their values.
TEST_F(Settings, OnlyASmallRegularFileIsRead)
{
    const std::string tooLarge = "Setting.ini is larger than 4 KiB and was not read: the default settings are in force.";
    // what labels the failure, make builds the object at the settings path, and boxes lists the
    // message texts expected for that case.
    struct Case {
        const char* what;
        std::function<void(const std::filesystem::path&)> make;
        std::vector<std::string> boxes;
    };
    const Case cases[] = {
        { "a FIFO", [](const auto& file) { ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0); }, {} },
        { "a link to /dev/zero", [](const auto& file) { std::filesystem::create_symlink("/dev/zero", file); }, {} },
        { "a file far too large",
            [](const auto& file) {
                // Valid settings come first, so the refusal can only be due to the size. 2u << 30
                // is 2,147,483,648 bytes.
                std::ofstream(file, std::ios::binary) << SettingsText::Format({ 0, 0, 0, 0, 0, 0, 0 });
                std::filesystem::resize_file(file, 2u << 30);
            },
            { tooLarge } },
        { "a file one byte too large",
            [](const auto& file) {
                const std::string text = SettingsText::Format({ 0, 0, 0, 0, 0, 0, 0 });
                // Spaces pad the text to 4097 bytes, one past the 4096-byte limit.
                std::ofstream(file, std::ios::binary) << text << std::string(4097 - text.size(), ' ');
            },
            { tooLarge } },
    };
    for (const Case& c : cases) {
        // mkfifo and create_symlink both fail when the name is taken, so whatever the previous
        // case made is removed first.
        std::filesystem::remove(settingsFile());
        c.make(settingsFile());
        // Cleared so each case's box check counts only its own messages.
        harness.boxes.shown.clear();
        setValues({ 1, 1, 0, 0, 0, 1, 1 });
        basConfig::LoadSettings(harness.program(), windowsSettingsFile());
        EXPECT_EQ(values(), (std::vector<int> { 1, 1, 0, 0, 0, 1, 1 })) << c.what;
        EXPECT_EQ(boxTexts(), c.boxes) << c.what;
    }
    // At the limit the file is read.
    std::filesystem::remove(settingsFile());
    const std::string atLimit = SettingsText::Format({ 0, 0, 1, 0, 0, 0, 0 });
    // Padded to exactly 4096 bytes. The trailing spaces do not stop the values from being read.
    harness.folder.write("Setting.ini", atLimit + std::string(4096 - atLimit.size(), ' '));
    basConfig::LoadSettings(harness.program(), windowsSettingsFile());
    EXPECT_EQ(values(), (std::vector<int> { 0, 0, 1, 0, 0, 0, 0 }));
}

TEST_F(Settings, AFailedSaveKeepsTheOldFileAndSaysSo)
{
    // The window loads before the tmpfs hides the program folder, so whatever it reads at load
    // comes from the real folder.
    window();
    // A 1 MiB tmpfs (1 << 20 bytes) is mounted over the program folder, so it can later be made
    // read-only without touching the real disk.
    ovtest::TmpfsMount mount(harness.folder.path(), 1 << 20);
    if (!mount.mounted())
        GTEST_SKIP() << ovtest::TmpfsMount::skipReason();
    const std::string old = SettingsText::Format({ 0, 0, 0, 0, 0, 0, 0 });
    std::ofstream(settingsFile(), std::ios::binary) << old;
    // With the mount read-only, Save's write must fail. The old file has to survive that failure
    // untouched.
    ASSERT_TRUE(mount.remountReadOnly());
    setValues({ 1, 1, 1, 0, 0, 0, 0 });

    window().cmdSSet->click();
    EXPECT_EQ(read(settingsFile()), old);
    // The message names the file and carries the system's own error text after a CRLF.
    EXPECT_EQ(boxTexts(), (std::vector<std::string> { "Can't Save Setting !\r\nSetting.ini: Read-only file system" }));
    EXPECT_EQ(harness.boxes.shown[0].title, "Orvalis Error !");
}

// Where the program folder is shared with a group, another member may put a link in place
// of the file, pointing at a file of the user's: Save writes nothing through it.
TEST_F(Settings, ASettingsFileThatIsALinkIsNotWrittenThroughAndSaveSaysItFailed)
{
    window();
    const std::string bashrc = "export PATH=\"$HOME/bin:$PATH\"\n";
    // Any ordinary file of the user's will do as the link's target.
    const auto victim = harness.folder.write("home/.bashrc", bashrc);
    std::filesystem::create_symlink(victim, settingsFile());
    setValues({ 1, 1, 1, 0, 0, 0, 0 });

    window().cmdSSet->click();
    EXPECT_EQ(read(victim), bashrc);
    // The link must still be in place, so Save neither wrote through it nor replaced it with a
    // regular file.
    EXPECT_TRUE(std::filesystem::is_symlink(settingsFile()));
    EXPECT_EQ(boxTexts(),
        (std::vector<std::string> {
            "Can't Save Setting !\r\nSetting.ini: a link stands at its name, and links are not followed" }));
    EXPECT_EQ(harness.boxes.shown[0].title, "Orvalis Error !");
}

// The file as every earlier version wrote it, from the digits of EXT, SZE, HRC, STR, CTX,
// FLH and RTP in that order: files written before stay readable and the same.
std::string fileWrittenBefore(const std::string& digits)
{
    // at() throws std::out_of_range when fewer than seven digits are given.
    const auto d = [&digits](std::size_t i) { return std::string(1, digits.at(i)); };
    // Every line is wrapped in double quotes and ends in CRLF. Two section lines, for SCAN and
    // APP, sit before EXT and STR.
    return "\"[Orvalis Setting]\"\r\n\"-   SCAN    -\"\r\n\"EXT = " + d(0) + "\"\r\n\"SZE = " + d(1)
        + "\"\r\n\"HRC = " + d(2) + "\"\r\n\"-   APP     -\"\r\n\"STR = " + d(3) + "\"\r\n\"CTX = " + d(4)
        + "\"\r\n\"FLH = " + d(5) + "\"\r\n\"RTP = " + d(6) + "\"\r\n";
}

TEST_F(Settings, SaveWritesEachSwitchOnItsOwnLineByteForByteAsBefore)
{
    struct Case {
        std::vector<std::pair<Switch, int>> ticked;
        const char* digits;
    };
    // For example, "0010210" is Heuristics 1 in the third place, ContextMenu 2 in the fifth and
    // AutoScanFlashDisk 1 in the sixth.
    const Case cases[] = {
        { {}, "0000000" },
        { { { Switch::ExtensionFilter, 1 } }, "1000000" },
        { { { Switch::Protection, 1 }, { Switch::SizeFilter, 1 } }, "0100001" },
        { { { Switch::Heuristics, 1 }, { Switch::AutoScanFlashDisk, 1 }, { Switch::ContextMenu, 2 } }, "0010210" },
        { { { Switch::RunOnStartUp, 1 }, { Switch::ExtensionFilter, 2 }, { Switch::Protection, 1 } }, "2001001" },
    };
    for (const Case& c : cases) {
        // The boxes carry over between cases, so each case starts again from all zeros.
        setValues({ 0, 0, 0, 0, 0, 0, 0 });
        for (const auto& [which, value] : c.ticked)
            window().switchBox(which).setValue(value);

        window().cmdSSet->click();
        EXPECT_EQ(read(settingsFile()), fileWrittenBefore(c.digits)) << c.digits;
    }
}

TEST_F(Settings, ASaveReplacesTheFileWholeSoAReaderOfTheOldFileReadsTheOldBytes)
{
    const std::string old = SettingsText::Format({ 0, 0, 0, 0, 0, 0, 0 });
    harness.folder.write("Setting.ini", old);
    window();
    // The reader opens the old file before Save runs. It only keeps getting the old bytes if Save
    // puts a new file at the name instead of rewriting the open one.
    std::ifstream reader(settingsFile(), std::ios::binary);
    setValues({ 1, 1, 1, 0, 0, 0, 0 });

    window().cmdSSet->click();
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(reader), {}), old);
    EXPECT_EQ(read(settingsFile()), SettingsText::Format({ 1, 1, 1, 0, 0, 0, 0 }));
    EXPECT_EQ(boxTexts(), (std::vector<std::string> { "Done !" }));
}

TEST_F(Settings, ApplyingPutsEveryEntryInPlaceAndTakesItAway)
{
    const std::string program = "\"" + harness.windowsFolder + "\\Orvalis.exe\"";
    // STR, CTX, FLH and RTP are on, so every entry that applying can create is expected to exist.
    setValues({ 0, 0, 0, 1, 1, 1, 1 });
    // An empty result means every entry was applied without failure.
    EXPECT_TRUE(basConfig::ApplySettings(harness.program()).empty());

    // The Run value starts the program with /U, while both scan verbs below use /S.
    EXPECT_EQ(registryText(RegistryHive::LocalMachine, RunKey, "Orvalis Antivirus"), program + " /U %1" + '\0');
    EXPECT_EQ(registryText(RegistryHive::LocalMachine, FolderCommand, ""), program + " /S %1" + '\0');
    EXPECT_EQ(registryText(RegistryHive::ClassesRoot, FileCommand, ""), program + " /S %1" + '\0');
    // The verb's key has no text of its own: the key's name is the menu text.
    EXPECT_EQ(registryText(RegistryHive::ClassesRoot, "*\\shell\\Scan With Orvalis", ""), std::nullopt);
    EXPECT_TRUE(platform::AutostartEntryInstalled("orvalis-antivirus"));
    // The same action file list is kept, so the second half can check that each of those files is
    // gone.
    const auto actions = *platform::ActionFiles({ "orvalis-scan-with", "Scan With Orvalis", {} });
    for (const auto& file : actions)
        EXPECT_TRUE(std::filesystem::exists(file.path)) << file.path;
    EXPECT_NE(read(platform::XdgConfigHome() / "Thunar" / "uca.xml").find("orvalis-scan-with"), std::string::npos);
    // With FLH on, the tmFD timer is running.
    EXPECT_TRUE(window().tmFD->isActive());
    EXPECT_TRUE(harness.program().protectionSwitch.acting());
    // The tray's mnROS and mnEP marks follow STR and RTP.
    EXPECT_TRUE(tray().mnROS->isChecked());
    EXPECT_TRUE(tray().mnEP->isChecked());
    EXPECT_EQ(window().Label18->text(), "Enable");
    // The protection label reads "Enable" in pure green here, and "Disable" in pure red once
    // turned off.
    EXPECT_EQ(window().Label18->palette().color(QPalette::WindowText), QColor(0, 255, 0));

    setValues({ 0, 0, 0, 0, 0, 0, 0 });
    EXPECT_TRUE(basConfig::ApplySettings(harness.program()).empty());
    EXPECT_EQ(registryText(RegistryHive::LocalMachine, RunKey, "Orvalis Antivirus"), std::nullopt);
    platform::Registry registry = platform::Registry::userStore();
    // Turning CTX off removes the verb keys themselves, not only their command values.
    EXPECT_FALSE(registry.keyExists(RegistryHive::LocalMachine, "Software\\Classes\\Folder\\shell\\Scan With Orvalis"));
    EXPECT_FALSE(registry.keyExists(RegistryHive::ClassesRoot, "*\\shell\\Scan With Orvalis"));
    EXPECT_FALSE(platform::AutostartEntryInstalled("orvalis-antivirus"));
    for (const auto& file : actions)
        EXPECT_FALSE(std::filesystem::exists(file.path)) << file.path;
    EXPECT_FALSE(window().tmFD->isActive());
    EXPECT_FALSE(harness.program().protectionSwitch.acting());
    EXPECT_FALSE(tray().mnROS->isChecked());
    EXPECT_FALSE(tray().mnEP->isChecked());
    EXPECT_EQ(window().Label18->text(), "Disable");
    EXPECT_EQ(window().Label18->palette().color(QPalette::WindowText), QColor(255, 0, 0));
}

TEST_F(Settings, ALogonEntryThatCannotBeWrittenShowsTheRealStateAndNoDone)
{
    // The user's own entry sits where ours would go.
    const auto theirs = platform::AutostartEntryFile("orvalis-antivirus");
    std::filesystem::create_directories(theirs.parent_path());
    // Any file at our entry's name that is not ours counts as the user's, and applying must leave
    // it alone.
    std::ofstream(theirs) << "[Desktop Entry]\nType=Application\nName=Mine\nExec=mine\n";
    setValues({ 0, 0, 0, 1, 0, 0, 0 });

    // Save both writes the file and applies it, so the failure shows as this message in place of
    // "Done !".
    window().cmdSSet->click();
    EXPECT_EQ(boxTexts(), (std::vector<std::string> { "Can't Apply : Run on Start-Up" }));
    // The box drops back to 0 to match what is really installed.
    EXPECT_EQ(window().switchBox(Switch::RunOnStartUp).Value(), 0);
    EXPECT_FALSE(tray().mnROS->isChecked());
    // The saved file holds what the user asked for.
    EXPECT_EQ(read(settingsFile()), SettingsText::Format({ 0, 0, 0, 1, 0, 0, 0 }));

    harness.boxes.shown.clear();
    // The tray item tries again and meets the same blocked entry.
    tray().mnROS->trigger();
    EXPECT_EQ(boxTexts(), (std::vector<std::string> { "Can't Apply : Run on Start-Up" }));
    EXPECT_FALSE(tray().mnROS->isChecked());
    // Removed here so the user's entry does not remain in the temporary home after the test.
    std::filesystem::remove(theirs);
}

TEST_F(Settings, RunOnStartUpFromTheTrayIsStoredByTheNextSave)
{
    setValues({ 0, 0, 0, 0, 0, 0, 0 });
    // Applying with every switch off starts the test with no logon entry and mnROS unchecked.
    basConfig::ApplySettings(harness.program());
    tray().mnROS->trigger();
    EXPECT_TRUE(tray().mnROS->isChecked());
    EXPECT_TRUE(platform::AutostartEntryInstalled("orvalis-antivirus"));
    // The tray item does not write the file.
    EXPECT_FALSE(std::filesystem::exists(settingsFile()));
    // Save writes STR as 1, so the tray item must have set the switch box as well as installing
    // the entry.
    window().cmdSSet->click();
    EXPECT_EQ(read(settingsFile()), SettingsText::Format({ 0, 0, 0, 1, 0, 0, 0 }));
}

// The real start-up, which reads the settings file whenever the main window loads.
class SettingsAtStartUp : public Settings {
protected:
    void SetUp() override
    {
        // Signatures are installed, and realStartup is pointed at the real startup services, so
        // that basMain::Main below runs the full start.
        harness.installDeliveredSignatures();
        harness.realStartup = &services;
    }

    DesktopStartupServices services;
};

TEST_F(SettingsAtStartUp, TheFileSetsTheSwitchesAtEveryLoad)
{
    harness.folder.write("Setting.ini", SettingsText::Format({ 1, 0, 1, 0, 0, 0, 1 }));
    // "/U" is the same argument the logon entry passes.
    basMain::Main(harness.program(), "/U");
    EXPECT_EQ(values(), (std::vector<int> { 1, 0, 1, 0, 0, 0, 1 }));
    EXPECT_TRUE(harness.program().protectionSwitch.acting());
    EXPECT_TRUE(tray().mnEP->isChecked());
    EXPECT_EQ(window().Label18->text(), "Enable");
}

TEST_F(SettingsAtStartUp, TrayProtectionWithTheWindowClosedLeavesEveryPlaceAgreeing)
{
    harness.folder.write("Setting.ini", SettingsText::Format({ 0, 0, 0, 0, 0, 0, 1 }));
    basMain::Main(harness.program(), "/U");
    tray().mnEP->trigger();
    // Protection starts off here, while the file still says RTP = 1.
    ASSERT_FALSE(tray().mnEP->isChecked());
    harness.program().unloadMainWindow();
    // Processing deferred deletes destroys the window for real, so the next window() builds a new
    // one that reads the file again.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // The user sees the mark off and turns protection on; loading the window on the
    // way reads RTP = 1 from the file, but the click is what counts.
    tray().mnEP->trigger();
    EXPECT_TRUE(harness.program().protectionSwitch.acting());
    EXPECT_TRUE(tray().mnEP->isChecked());
    // The newly loaded window's box agrees with the tray click, not with the file.
    EXPECT_EQ(window().switchBox(Switch::Protection).Value(), 1);
    EXPECT_EQ(window().Label18->text(), "Enable");

    // Turning protection off must reach the same three places.
    tray().mnEP->trigger();
    EXPECT_FALSE(harness.program().protectionSwitch.acting());
    EXPECT_FALSE(tray().mnEP->isChecked());
    EXPECT_EQ(window().switchBox(Switch::Protection).Value(), 0);
    EXPECT_EQ(window().Label18->text(), "Disable");
}

TEST_F(SettingsAtStartUp, TrayRunOnStartUpWithTheWindowClosedIsNotUndoneByTheLoad)
{
    harness.folder.write("Setting.ini", SettingsText::Format({ 0, 0, 0, 0, 0, 0, 0 }));
    basMain::Main(harness.program(), "/U");
    harness.program().unloadMainWindow();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // STR is turned on from the tray while no window exists, and the file still says STR = 0.
    tray().mnROS->trigger();
    EXPECT_TRUE(tray().mnROS->isChecked());
    // The load that follows keeps the tray's choice instead of the file's 0.
    EXPECT_EQ(window().switchBox(Switch::RunOnStartUp).Value(), 1);
    EXPECT_TRUE(platform::AutostartEntryInstalled("orvalis-antivirus"));
    // The check only needs the Run value to exist, not any particular text.
    EXPECT_TRUE(registryText(RegistryHive::LocalMachine, RunKey, "Orvalis Antivirus"));
}

} // namespace
