// Start-up steps of the shipped program.
#include "shell/DesktopStartupServices.h"

#include "engine/icons/basIcon.h"
#include "engine/pe/basVirus.h"
#include "engine/signatures/basReadDB.h"
#include "shell/Program.h"
#include "shell/basConfig.h"

void DesktopStartupServices::LoadDatabase(Program& program, const std::string& path)
{
    basReadDB::LoadDatabase(path, program.engine.signatures, program.signatureWindow);
}

void DesktopStartupServices::InitSignatures(Program& program) { basVirus::InitSignatures(program.engine.pe.Signatures); }

void DesktopStartupServices::InitIconChecksums(Program& program) { basIcon::InitIconChecksums(program.engine.icons); }

void DesktopStartupServices::LoadSettings(Program& program, const std::string& path)
{
    basConfig::LoadSettings(program, path);
}

// At start-up nobody asked for the change, so a switch that could not be applied only
// shows its real state on the Setting page and in the tray menu.
void DesktopStartupServices::ApplySettings(Program& program) { basConfig::ApplySettings(program); }
