// Settings: load, save and apply.
#include "shell/basConfig.h"

#include "platform/FileHandles.h"
#include "platform/PathMapping.h"
#include "platform/StagedFile.h"
#include "platform/desktop/AutostartEntry.h"
#include "platform/desktop/FileManagerActions.h"
#include "platform/gui/MessageBoxes.h"
#include "shell/Controls.h"
#include "shell/Program.h"
#include "shell/SettingCheckBox.h"
#include "shell/config/SettingsText.h"
#include "shell/config/basReg.h"
#include "shell/frMain.h"
#include "shell/frRTP.h"

#include <QAction>
#include <QTimer>
#include <array>

namespace basConfig {

namespace {

    using platform::RegistryHive;

    constexpr const char* ProgramName = "Orvalis";
    constexpr const char* RunKey = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Run";
    constexpr const char* RunValue = "Orvalis Antivirus";
    // The launcher beside the program that the file managers' entries start.
    constexpr const char* ScanLauncherName = "OrvalisScanWith";
    constexpr const char* AutostartId = "orvalis-antivirus";
    // The file holds ten short lines; anything far larger is not a settings file.
    constexpr std::size_t MaxSettingsBytes = 4096;
    constexpr const char* TooLargeText
        = "Setting.ini is larger than 4 KiB and was not read: the default settings are in force.";
    constexpr const char* ActionId = "orvalis-scan-with";

    // The folder entry goes under the per-user classes key; the file entry below goes under the
    // shell key of every file type.
    std::string folderVerbKey(const std::string& verb) { return "Software\\Classes\\Folder\\shell\\" + verb; }
    std::string fileVerbKey(const std::string& verb) { return "*\\shell\\" + verb; }

    // The program's full path in quotes, then the switch and "%1", as the registry holds it.
    std::string registryCommand(Program& program, const char* commandSwitch)
    {
        // Example: with the program folder C:\P and the switch "/U" this gives "C:\P\" +
        // ProgramName + ".exe" in quotes, then " /U %1".
        return "\"" + program.programFolder() + "\\" + ProgramName + ".exe\" " + commandSwitch + " %1";
    }

    // A value that was not there to delete is as good as deleted.
    bool gone(std::int32_t result) { return result == platform::RegSuccess || result == platform::RegFileNotFound; }

    platform::FileManagerAction scanAction(Program& program, const std::string& verb)
    {
        // Installing and removing build the same id, caption and launcher path, so a removal finds
        // the entry an install made.
        return { ActionId, verb, program.programDirectory() / ScanLauncherName };
    }

}

void LoadSettings(Program& program, const std::string& path)
{
    // Only a regular file is opened, so a FIFO or a device in its place never holds up
    // the start; the handle is closed on every way out.
    const std::int32_t handle = platform::OpenFileHandle(
        path, platform::AccessRead, platform::FileDisposition::OpenExisting, platform::ShareRead);
    // A handle of 0 means the open failed; nothing is read and the check boxes keep their values.
    if (handle == 0)
        return;
    std::array<std::uint8_t, MaxSettingsBytes + 1> bytes {};
    const auto size = platform::FileHandleSize(handle);
    // The read runs only when the size is known and at most 4096 bytes; an unknown size or a
    // failed read leaves got empty, and the load then ends without a message.
    const auto got = size && *size <= static_cast<std::int64_t>(MaxSettingsBytes)
        ? platform::ReadFileHandle(handle, 0, bytes)
        : std::nullopt;
    // Closed before any of the early returns below, so no path leaves the handle open.
    platform::CloseFileHandle(handle);
    // Example: a 5000-byte file is never read; the error box is shown and the defaults already in
    // the boxes stay.
    if (size && *size > static_cast<std::int64_t>(MaxSettingsBytes)) {
        program.messageBoxes().show(TooLargeText, "Orvalis Error !", platform::vbCritical | platform::vbOKOnly);
        return;
    }
    if (!got)
        return;
    const SettingsText::Loaded loaded
        = SettingsText::Parse(std::string_view(reinterpret_cast<const char*>(bytes.data()), *got));
    frMain& window = program.mainWindow();
    // Entry i of the parse belongs to Switches[i]; an entry the file lacked or could not parse
    // stays empty, and its box is left as it was.
    for (std::size_t i = 0; i < loaded.size(); ++i) {
        if (loaded[i])
            window.switchBox(Switches[i].name).setValue(*loaded[i]);
    }
}

std::error_code SaveSettings(Program& program, const std::string& path)
{
    frMain& window = program.mainWindow();
    std::array<int, SettingsText::SwitchCount> values {};
    // Values are gathered in Switches order, the same order Parse hands back on load.
    for (std::size_t i = 0; i < values.size(); ++i)
        values[i] = window.switchBox(Switches[i].name).Value();
    const auto file = platform::LinuxPathOf(path);
    // A path with no Linux mapping is never written; the caller gets the refusal as the error code
    // instead.
    return file ? platform::ReplaceFile(*file, SettingsText::Format(values)) : platform::RefusalOf(path);
}

std::vector<std::string> ApplySettings(Program& program)
{
    frMain& window = program.mainWindow();
    std::vector<std::string> notApplied;
    // Only a box value of exactly 1 counts as on.
    const auto on = [&window](Switch which) { return window.switchBox(which).Value() == 1; };
    if (!SetRunAtStartup(program, on(Switch::RunOnStartUp) ? 1 : 0))
        notApplied.push_back(Declared(Switch::RunOnStartUp).caption);
    // The add and the remove failures are both reported under the one caption of the switch.
    const bool verbApplied = on(Switch::ContextMenu) ? AddContextMenu(program, ContextMenuVerb)
                                                     : RemoveContextMenu(program, ContextMenuVerb);
    if (!verbApplied)
        notApplied.push_back(Declared(Switch::ContextMenu).caption);
    // The removable-drive poll timer runs only while its switch is on.
    if (on(Switch::AutoScanFlashDisk))
        window.tmFD->start();
    else
        window.tmFD->stop();
    ShowProtectionState(program, on(Switch::Protection));
    return notApplied;
}

bool SetRunAtStartup(Program& program, std::int16_t on)
{
    auto registry = platform::Registry::userStore();
    bool done = false;
    if (on == 1) {
        const bool written = basReg::WriteString(registry, RegistryHive::LocalMachine, RunKey, RunValue,
                                 registryCommand(program, "/U"))
            == platform::RegSuccess;
        // The autostart install runs before "&& written" is tested, so it is tried even when the
        // registry write failed; done needs both to succeed.
        done = platform::InstallAutostartEntry(
                   { AutostartId, RunValue, program.programDirectory() / ProgramName, "/U" })
            && written;
    } else {
        // A value that was already absent counts as deleted, so turning the start off twice still
        // succeeds.
        const bool deleted = gone(basReg::DeleteValue(registry, RegistryHive::LocalMachine, RunKey, RunValue));
        done = platform::RemoveAutostartEntry(AutostartId) && deleted;
    }
    // What starts the program at logon is the autostart entry.
    const bool inPlace = done ? on == 1 : platform::AutostartEntryInstalled(AutostartId);
    // Example: a failed removal that leaves the autostart entry installed sets the box back to 1
    // and keeps the tray item checked.
    program.mainWindow().switchBox(Switch::RunOnStartUp).setValue(inPlace ? 1 : 0);
    program.protectionWindow().mnROS->setChecked(inPlace);
    return done;
}

bool AddContextMenu(Program& program, const std::string& verb)
{
    auto registry = platform::Registry::userStore();
    const std::string command = registryCommand(program, "/S");
    bool written = basReg::WriteString(registry, RegistryHive::LocalMachine, folderVerbKey(verb) + "\\command", "",
                       command)
        == platform::RegSuccess;
    // The second write is made before the first result is tested, so both writes are always tried;
    // the result needs both.
    written = basReg::WriteString(registry, RegistryHive::ClassesRoot, fileVerbKey(verb) + "\\command", "", command)
            == platform::RegSuccess
        && written;
    return platform::InstallFileManagerActions(scanAction(program, verb)) && written;
}

bool RemoveContextMenu(Program& program, const std::string& verb)
{
    auto registry = platform::Registry::userStore();
    // Each key's command subkey is deleted before the key itself, and every delete is tried
    // because its call comes before "&& deleted".
    bool deleted = true;
    for (const auto& [hive, key] : { std::pair { RegistryHive::LocalMachine, folderVerbKey(verb) + "\\command" },
             std::pair { RegistryHive::LocalMachine, folderVerbKey(verb) },
             std::pair { RegistryHive::ClassesRoot, fileVerbKey(verb) + "\\command" },
             std::pair { RegistryHive::ClassesRoot, fileVerbKey(verb) } })
        deleted = gone(basReg::DeleteKey(registry, hive, key)) && deleted;
    // The file-manager actions are removed even when a registry delete failed; true needs all five
    // steps.
    return platform::RemoveFileManagerActions(scanAction(program, verb)) && deleted;
}

void ShowProtectionState(Program& program, bool on)
{
    // Both windows are loaded, so that their items follow the switch.
    program.protectionWindow();
    program.mainWindow();
    // Set only once both windows exist, so the tray item and the Home page label follow the new
    // value.
    program.protectionSwitch.set(on);
}

void ReportFailures(Program& program, std::error_code saveFailure, const std::vector<std::string>& notApplied)
{
    // Example: a failed save plus two switches not applied gives "Can't Save Setting !", the
    // reason, then "Can't Apply : A, B" on its own line.
    std::string text = saveFailure ? "Can't Save Setting !\r\nSetting.ini: " + saveFailure.message() : "";
    if (!notApplied.empty()) {
        text += saveFailure ? "\r\nCan't Apply : " : "Can't Apply : ";
        for (std::size_t i = 0; i < notApplied.size(); ++i)
            text += (i ? ", " : "") + notApplied[i];
    }
    program.messageBoxes().show(text, "Orvalis Error !", platform::vbCritical | platform::vbOKOnly);
}

} // namespace basConfig
