#pragma once
// The start-up services that reach the scan engine: the signature list, the
// entry-point table and the icon checksums. The rest stay deferred.
#include "shell/DeferredServices.h"

class EngineServices : public DeferredServices {
public:
    void LoadDatabase(Program& program, const std::string& path) override;
    void InitSignatures(Program& program) override;
    void InitIconChecksums(Program& program) override;
};
