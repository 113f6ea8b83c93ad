#pragma once
// The shipped program's start-up steps: the engine's tables and the settings.
#include "shell/StartupServices.h"

class DesktopStartupServices final : public StartupServices {
public:
    void LoadDatabase(Program& program, const std::string& path) override;
    void InitSignatures(Program& program) override;
    void InitIconChecksums(Program& program) override;
    void LoadSettings(Program& program, const std::string& path) override;
    void ApplySettings(Program& program) override;
};
