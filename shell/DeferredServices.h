#pragma once
// The services of the start-up, pages and exit that are not wired to their
// modules yet: each one does nothing until its module takes its place here.
#include "shell/ShellServices.h"

class DeferredServices : public ShellServices {
public:
    void CompactObject(Program&) override { }
    void AddTrayIcon(Program&) override { }
    void DeleteTrayIcon(Program&) override { }
    void LoadDatabase(Program&, const std::string&) override { }
    void InitSignatures(Program&) override { }
    void InitIconChecksums(Program&) override { }
    void LoadSettings(Program&, const std::string&) override { }
    void ApplySettings(Program&) override { }
    void LoadQuarantineList(Program&) override { }
    void FillProcessList(Program&) override { }
    void RefreshDrives(Program&) override { }
    void ShowAbout(Program&, bool) override { }
};
