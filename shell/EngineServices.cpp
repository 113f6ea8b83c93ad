// Start-up services that fill the scan engine's tables.
#include "shell/EngineServices.h"

#include "engine/icons/basIcon.h"
#include "engine/pe/basVirus.h"
#include "engine/signatures/basReadDB.h"
#include "shell/Program.h"

void EngineServices::LoadDatabase(Program& program, const std::string& path)
{
    // The signature loader also gets the program's signatureWindow.
    basReadDB::LoadDatabase(path, program.engine.signatures, program.signatureWindow);
}

// Each initialiser fills one engine table in place, with no walk-lease check.
void EngineServices::InitSignatures(Program& program) { basVirus::InitSignatures(program.engine.pe.Signatures); }

void EngineServices::InitIconChecksums(Program& program) { basIcon::InitIconChecksums(program.engine.icons); }
