#pragma once
// The steps of the main window's start-up that fill the engine's tables and the
// settings, in the order the start-up calls them.
#include <string>

class Program;

class StartupServices {
public:
    virtual ~StartupServices() = default;
    virtual void LoadDatabase(Program& program, const std::string& path) = 0;
    virtual void InitSignatures(Program& program) = 0;
    virtual void InitIconChecksums(Program& program) = 0;
    virtual void LoadSettings(Program& program, const std::string& path) = 0;
    virtual void ApplySettings(Program& program) = 0;
};
