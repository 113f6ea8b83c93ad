#pragma once
// What the main window's start-up, pages and exit hand over to the engine, the
// settings, the tray and the protection: one interface so the order of the steps
// stands on its own and each service can be filled in where it is built.
#include <cstdint>
#include <string>

class Program;

class ShellServices {
public:
    virtual ~ShellServices() = default;

    // Protection window start-up: attach a watcher to every open file-manager window.
    virtual void CompactObject(Program& program) = 0;
    virtual void AddTrayIcon(Program& program) = 0;
    virtual void DeleteTrayIcon(Program& program) = 0;

    virtual void LoadDatabase(Program& program, const std::string& path) = 0;
    virtual void InitSignatures(Program& program) = 0;
    virtual void InitIconChecksums(Program& program) = 0;
    virtual void LoadSettings(Program& program, const std::string& path) = 0;
    virtual void ApplySettings(Program& program) = 0;

    // Fills the quarantine list from the quarantine folder.
    virtual void LoadQuarantineList(Program& program) = 0;
    virtual void FillProcessList(Program& program) = 0;
    virtual void RefreshDrives(Program& program) = 0;
    virtual void ShowAbout(Program& program, bool modal) = 0;
};
