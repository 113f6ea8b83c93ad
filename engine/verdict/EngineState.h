#pragma once
// Everything the scan engine keeps for the life of the program: the scan state, the
// values its checks share, the signature list and the verdicts' working values. Nothing
// of it is process-wide, so two engines in one process keep apart.
#include "engine/files/FileState.h"
#include "engine/heuristics/ScriptState.h"
#include "engine/icons/IconState.h"
#include "engine/pe/PeState.h"
#include "engine/scan/ScanState.h"
#include "engine/signatures/SignatureList.h"
#include "platform/icons/IconCanvas.h"

#include <cstdint>
#include <string>

// Working values of one verdict. The on-demand and the real-time verdict each have
// their own set, because one can run inside the other's event pump.
struct FileCheckState {
    std::int32_t handle = 0;
    std::string size;
    std::string checksum;
};

struct EngineState {
    ScanState scan;
    FileState files;
    PeState pe;
    ScriptState script;
    IconState icons;
    // The small picture the icon check draws a program's icon on.
    platform::IconCanvas iconBox { 17, 17 };
    SignatureList signatures;
    FileCheckState onDemandCheck;
    FileCheckState realtimeCheck;
};
