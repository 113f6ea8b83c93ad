// Start-up steps of the shipped program.
#include "shell/DesktopStartupServices.h"

#include "engine/icons/basIcon.h"
#include "engine/pe/basVirus.h"
#include "engine/signatures/basReadDB.h"
#include "shell/Program.h"
#include "shell/basConfig.h"

// The lists are loaded while no walk uses them. A main window loaded again inside a walk
// (a protection pass reading a setting of a closed window) finds them loaded, and in use.
void DesktopStartupServices::LoadDatabase(Program& program, const std::string& path)
{
    if (const auto loading = program.work.startWalk())
        basReadDB::LoadDatabase(path, program.engine(*loading).signatures, program.signatureWindow);
}

void DesktopStartupServices::InitSignatures(Program& program)
{
    if (const auto loading = program.work.startWalk())
        basVirus::InitSignatures(program.engine(*loading).pe.Signatures);
}

void DesktopStartupServices::InitIconChecksums(Program& program)
{
    if (const auto loading = program.work.startWalk())
        basIcon::InitIconChecksums(program.engine(*loading).icons);
}

void DesktopStartupServices::LoadSettings(Program& program, const std::string& path)
{
    basConfig::LoadSettings(program, path);
}

// At start-up nobody asked for the change, so a switch that could not be applied only
// shows its real state on the Setting page and in the tray menu.
void DesktopStartupServices::ApplySettings(Program& program) { basConfig::ApplySettings(program); }
