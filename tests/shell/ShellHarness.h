#pragma once
// A main program on a temporary program folder, with recorded services, scripted
// message boxes and an end that is recorded instead of ending the test.
#include "controls/unidialog/CommonDialogs.h"
#include "shell/PageServices.h"
#include "shell/Program.h"
#include "shell/ProtectionServices.h"
#include "shell/StartupServices.h"
#include "tests/support/ScriptedFolderWindows.h"
#include "tests/support/ScriptedMessageBoxes.h"
#include "tests/support/TempFolder.h"

#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace ovtest {

// Every service call as one line, e.g. "LoadDatabase C:\...\morqixD.ovdb", in one log
// so that the order across the start-up, the pages and the protection window shows.
class RecordingServices final : public StartupServices, public PageServices, public ProtectionServices {
public:
    explicit RecordingServices(std::vector<std::string>& log)
        : m_log(log)
    {
    }
    // A new collection starts from the windows the last one had, else from windowsAtStart.
    std::unique_ptr<platform::FolderWindows> NewShellWindows() override
    {
        m_log.push_back("NewShellWindows");
        auto windows = std::make_unique<ScriptedFolderWindows>(folderWindows ? folderWindows->windows() : windowsAtStart);
        folderWindows = windows.get();
        return windows;
    }
    void AddTrayIcon(Program&) override { m_log.push_back("AddTrayIcon"); }
    void DeleteTrayIcon(Program&) override { m_log.push_back("DeleteTrayIcon"); }
    void ShowBalloon(Program&, const std::string& text, const std::string& title, std::int32_t flags) override
    {
        m_log.push_back("ShowBalloon " + text + "|" + title + "|" + std::to_string(flags));
    }
    bool TrayIconReachable(Program&) override { return trayReachable; }
    void LoadDatabase(Program&, const std::string& path) override { m_log.push_back("LoadDatabase " + path); }
    void InitSignatures(Program&) override { m_log.push_back("InitSignatures"); }
    void InitIconChecksums(Program&) override { m_log.push_back("InitIconChecksums"); }
    void LoadSettings(Program&, const std::string& path) override { m_log.push_back("LoadSettings " + path); }
    void ApplySettings(Program&) override { m_log.push_back("ApplySettings"); }
    void LoadQuarantineList(Program&) override { m_log.push_back("LoadQuarantineList"); }
    void FillProcessList(Program&) override { m_log.push_back("FillProcessList"); }
    void ShowAbout(Program&, bool modal) override { m_log.push_back(modal ? "ShowAbout modal" : "ShowAbout"); }

    // Whether a tray shows the icon.
    bool trayReachable = true;
    std::vector<platform::FolderWindow> windowsAtStart;
    // The collection the program holds now.
    ScriptedFolderWindows* folderWindows = nullptr;

private:
    std::vector<std::string>& m_log;
};

// The folder chooser as a script: each request is logged as "ChooseFolder <title>"
// and answered from the queue (cancelled once it has run out).
class ScriptedDialogs final : public CommonDialogs {
public:
    explicit ScriptedDialogs(std::vector<std::string>& log)
        : m_log(log)
    {
    }
    std::deque<FolderDialogAnswer> folders;

    FolderDialogAnswer showFolderDialog(const FolderDialogRequest& request) override
    {
        m_log.push_back("ChooseFolder " + request.title);
        if (folders.empty())
            return {};
        FolderDialogAnswer answer = folders.front();
        folders.pop_front();
        return answer;
    }
    OpenDialogAnswer showOpenDialog(const OpenDialogRequest&) override { return {}; }

private:
    std::vector<std::string>& m_log;
};

// The nine support files, relative to the program folder.
extern const std::vector<std::string> SupportFiles;

class ShellHarness {
public:
    // Lays out a program folder holding every support file.
    ShellHarness();
    ~ShellHarness();

    // Puts the signature list that the build delivers into the program folder.
    void installDeliveredSignatures() const;
    // Removes one support file ("Actived/morqixD.ovdb").
    void removeSupportFile(const std::string& relative) const;
    // The program, made on first use.
    Program& program();
    // Lines that start with the prefix, in order.
    std::vector<std::string> logged(const std::string& prefix) const;

    TempFolder folder;
    std::string windowsFolder;
    std::vector<std::string> log;
    ScriptedMessageBoxes boxes;
    RecordingServices services { log };
    ScriptedDialogs dialogs { log };
    // Start-up steps the program is made with instead of the recording ones, when set.
    StartupServices* realStartup = nullptr;
    // Page steps the program is made with instead of the recording ones, when set.
    PageServices* realPages = nullptr;
    // Protection-window steps the program is made with instead of the recording ones, when set.
    ProtectionServices* realProtection = nullptr;
    bool previousInstance = false;
    int ends = 0;
    std::vector<std::string> opened;

private:
    std::unique_ptr<Program> m_program;
};

} // namespace ovtest
