// The main window's older Quick Scan: the two passes over the Quick Scan folders alone,
// without the scan page's reset, buttons, timers or report.
#include "engine/drives/basGetPath.h"
#include "engine/scan/basScan.h"
#include "shell/Program.h"
#include "shell/ShellScanWindow.h"
#include "shell/frMain.h"

void frMain::RunQuickScanOld()
{
    ScanState& state = m_program.scan();
    // Only while no scan runs (at start, or after a STOP); its own passes then end at a
    // STOP like any scan's, which they could not if the flag stayed set.
    if (state.ScanStopped != OvTrue)
        return;
    const auto walking = m_program.work.startWalk();
    if (!walking)
        return;
    state.ScanStopped = OvFalse;
    ScanWalk& walk = m_program.walk(*walking);
    const ShellScanWindow::ScanScope inThisWindow(m_program.scanWindow, *this);
    basGetPath::GetQuickScanFolders2(state);
    const auto roots = state.QuickScanFolders;

    m_scanning = true;
    state.CountingFiles = OvTrue;
    for (const std::string& root : roots) {
        if (state.CountingFiles != OvTrue)
            break;
        basScan::CountFiles(walk, root, OvTrue);
    }
    state.FilesRemaining = state.ScanTally;
    state.ScanTally.assign(1, '0');
    for (const std::string& root : roots) {
        if (state.ScanStopped == OvTrue)
            break;
        basScan::ScanFolder(walk, root, OvTrue);
    }
    m_scanning = false;
    if (m_closedDuringScan)
        deleteLater();
}
