// Start-up steps of the shipped program.
#include "shell/DesktopStartupServices.h"

#include "engine/icons/basIcon.h"
#include "engine/pe/basVirus.h"
#include "engine/signatures/basReadDB.h"
#include "shell/Program.h"

void DesktopStartupServices::LoadDatabase(Program& program, const std::string& path)
{
    basReadDB::LoadDatabase(path, program.engine.signatures, program.signatureWindow);
}

void DesktopStartupServices::InitSignatures(Program& program) { basVirus::InitSignatures(program.engine.pe.Signatures); }

void DesktopStartupServices::InitIconChecksums(Program& program) { basIcon::InitIconChecksums(program.engine.icons); }

// The settings file is not read yet: every switch keeps the state the window starts with.
void DesktopStartupServices::LoadSettings(Program&, const std::string&) { }

void DesktopStartupServices::ApplySettings(Program&) { }
