#pragma once
// The main program's one object per process: its shared state, the facilities it
// was started with and its windows, which load on first use. What an event handled
// inside a running engine loop may reach of it is said in EngineWork.h.
#include "engine/quarantine/basRandomNum.h"
#include "engine/scan/basScan.h"
#include "engine/verdict/EngineState.h"
#include "shell/EngineWork.h"
#include "shell/ProtectionSwitch.h"
#include "shell/ShellDetectionLists.h"
#include "shell/ShellDriveListWindow.h"
#include "shell/ShellMessageBoxes.h"
#include "shell/ShellScanWindow.h"
#include "shell/ShellSignatureListWindow.h"
#include "shell/ShellState.h"

#include <QPointer>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace platform {
class MessageBoxes;
}
class CommonDialogs;
class PageServices;
class ProtectionServices;
class StartupServices;
class frMain;
class frRTP;
class Form1;

struct ProgramEnvironment {
    // Windows form, without a trailing backslash.
    std::string programFolder;
    // The same folder as a Linux path: the desktop's entries start programs from it.
    std::filesystem::path programDirectory;
    platform::MessageBoxes* messageBoxes = nullptr;
    StartupServices* startup = nullptr;
    PageServices* pages = nullptr;
    ProtectionServices* protection = nullptr;
    // The folder and open-file dialogs of the chooser control.
    CommonDialogs* dialogs = nullptr;
    std::function<bool()> previousInstance;
    std::function<std::int16_t(const std::string&)> fileExists;
    std::function<bool(const std::string&)> openWithDefaultVerb;
    // Ends the process where it stands. Tests record the call instead; the code
    // that calls it returns at once so nothing after it runs either way.
    std::function<void()> endProgram;
};

class Program {
public:
    explicit Program(ProgramEnvironment environment);
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    // The long work running; a command checks it before it starts any.
    EngineWork work;
    ShellState shell;
    ProtectionSwitch protectionSwitch;
    ShellScanWindow scanWindow { *this };
    ShellSignatureListWindow signatureWindow { *this };
    ShellDriveListWindow driveWindow { *this };
    ShellDetectionLists detectionLists { *this };
    // Draws the random parts of quarantine file names.
    basRandomNum::Generator random = basRandomNum::SeededGenerator();

    // One scan state per program, the engine's: the flags a running walk reads and the
    // STOP, SKIP and PAUSE buttons set, the scan's roots and counts.
    ScanState& scan() { return m_engine.scan; }
    // The engine's loaded lists, and the walks of an on-demand scan and of the
    // protection's one-folder pass: for the holder of the Walk lease alone.
    EngineState& engine(const EngineWork::Walking&) { return m_engine; }
    ScanWalk& walk(const EngineWork::Walking&) { return m_walk; }

    const std::string& programFolder() const { return m_env.programFolder; }
    const std::filesystem::path& programDirectory() const { return m_env.programDirectory; }
    std::string quarantineFolder() const { return m_env.programFolder + "\\Quarantine"; }
    // One fix command on a detection list (modes and actions of basFix::FixItems). The
    // window's events run during the pass, which shows the busy cursor. One message at
    // the end names each file that was not fixed, and why. False, after saying so, when
    // it was refused because a fix runs. The boxes stand over the window of the list.
    bool FixItems(std::int32_t mode, ResultList list, std::int32_t action);
    // The Fix lease for a command of the quarantine list or a fix; nullopt, after saying
    // that a fix is running, while one is. asker as for ShellMessageBoxes::show.
    std::optional<EngineWork::Fixing> startFix(QWidget* asker = nullptr);
    // Says that a fix is running, for a command that waits for none.
    void sayAFixIsRunning(QWidget* asker = nullptr);
    ShellMessageBoxes& messageBoxes() { return m_messageBoxes; }
    StartupServices& startup() { return *m_env.startup; }
    PageServices& pages() { return *m_env.pages; }
    ProtectionServices& protection() { return *m_env.protection; }
    CommonDialogs& dialogs() { return *m_env.dialogs; }
    bool previousInstance() { return m_env.previousInstance(); }
    std::int16_t fileExists(const std::string& path) { return m_env.fileExists(path); }
    void openWithDefaultVerb(const std::string& target) { m_env.openWithDefaultVerb(target); }

    // Using the main window while it is not loaded loads it, which runs its whole
    // start-up, hidden. Uses during that start-up (the protection window it loads, the
    // lists and settings it fills) get the window being started.
    frMain& mainWindow();
    bool mainWindowLoaded() const;
    // Closes the main window as its close box would; nothing when it is not loaded.
    void unloadMainWindow();
    // The main window tells that it is going away; the next use loads a new one.
    void forgetMainWindow();

    frRTP& protectionWindow();
    bool protectionWindowLoaded() const { return m_protection != nullptr; }
    void unloadProtectionWindow();

    // Loads the invisible window, running its start-up.
    void loadForm1();
    void unloadForm1();
    bool form1Loaded() const { return m_form1 != nullptr; }

    void End();
    bool ended() const { return m_ended; }

private:
    void loadMainWindow();

    EngineState m_engine;
    ScanWalk m_walk;
    ProgramEnvironment m_env;
    ShellMessageBoxes m_messageBoxes { *this, *m_env.messageBoxes };
    QPointer<frMain> m_main;
    std::unique_ptr<frRTP> m_protection;
    std::unique_ptr<Form1> m_form1;
    bool m_ended = false;
};
