#pragma once
// Process-wide flags of the main program that the windows, the tray and the
// protection share.
#include "engine/flags/OvFlags.h"
#include "platform/Processes.h"
#include "shell/basUSB.h"

#include <cstdint>
#include <vector>

struct ShellState {
    // -1 for an instance started with "/S" or while another instance runs: it adds
    // no tray icon, its drive poll switches itself off and closing its main window
    // ends it.
    std::int16_t CommandLineInstance = OvFalse;
    // What the removable-drive poll saw at its last look.
    RemovableDriveState removableDrives;
    // The processes the tools page paused and has not resumed, as they were listed; the
    // next fill of its list resumes them. Kept here, as the window may close meanwhile.
    std::vector<platform::ProcessEntry> PausedByToolsPage;
};
