// Entry routine of the main program.
#include "shell/basMain.h"

#include "platform/bytes/AsciiCase.h"
#include "shell/Program.h"
#include "shell/ProtectionServices.h"
#include "shell/frMain.h"

namespace basMain {

namespace {

    std::string modeOf(const std::string& commandLine) { return AsciiCase::Upper(commandLine.substr(0, 2)); }

}

void Main(Program& program, const std::string& commandLine)
{
    program.scan().ScanStopped = OvTrue;
    const std::string mode = modeOf(commandLine);
    if (mode == "/S") {
        program.scan().ScanStopped = OvFalse;
        // The character after "/S" (normally a blank) is not part of the path.
        program.scan().PendingScanPath = commandLine.size() > 3 ? commandLine.substr(3) : std::string();
        program.shell.CommandLineInstance = OvTrue;
        frMain& window = program.mainWindow();
        if (program.ended())
            return;
        window.show();
        window.Scan_Click(2);
    } else if (mode.empty()) {
        program.shell.CommandLineInstance = OvFalse;
        frMain& window = program.mainWindow();
        if (!program.ended())
            window.show();
    } else if (mode == "/U") {
        program.shell.CommandLineInstance = OvFalse;
        frMain& window = program.mainWindow();
        // A desktop without a tray would leave nothing to reach the program by.
        if (!program.ended() && !program.protection().TrayIconReachable(program))
            window.showMinimized();
    } else {
        program.End();
    }
}

} // namespace basMain
