// The Orvalis program: sets up the desktop facilities and hands over to the entry routine.
#include "controls/unidialog/DesktopCommonDialogs.h"
#include "engine/files/basFile.h"
#include "platform/DescriptorLimit.h"
#include "platform/EndSignals.h"
#include "platform/ProgramFolder.h"
#include "platform/WorkingFolder.h"
#include "platform/gui/CommandLine.h"
#include "platform/gui/DefaultVerb.h"
#include "platform/gui/DesktopBackends.h"
#include "platform/gui/DesktopProgram.h"
#include "platform/gui/PreviousInstance.h"
#include "platform/gui/ThemeFileIcons.h"
#include "shell/DesktopPageServices.h"
#include "shell/DesktopProtectionServices.h"
#include "shell/DesktopStartupServices.h"
#include "shell/Program.h"
#include "shell/basMain.h"

#include <QApplication>
#include <QSocketNotifier>
#include <cstdio>
#include <cstdlib>

namespace {

// Where it stands: no window unloads, nothing is cleaned up but the process's own
// working folder, which the exit handlers skipped here would have removed.
[[noreturn]] void endNow(int status)
{
    std::fflush(nullptr);
    platform::RemoveWorkingFolder();
    std::_Exit(status);
}

} // namespace

int main(int argc, char** argv)
{
    // A scan holds a folder open for each level it has gone down.
    platform::RaiseDescriptorLimit();
    QApplication app(argc, argv);
    platform::DesktopProgram desktop;
    // The program lives on in the notification area when its windows close.
    QApplication::setQuitOnLastWindowClosed(false);
    platform::InstallDesktopBackends();
    platform::InstallThemeFileIcons();
    // Made now, so that the checks find it; a folder that cannot be made is an error of
    // each check that needs it.
    platform::OpenWorkingFolder();
    // An end signal ends the program at once, during a scan too: the walk lets events
    // run after every entry.
    platform::CatchEndSignals();
    QSocketNotifier endSignal(platform::EndSignalDescriptor(), QSocketNotifier::Read);
    QObject::connect(&endSignal, &QSocketNotifier::activated, [] { endNow(128 + platform::CaughtEndSignal()); });

    platform::InstanceLock instanceLock;
    DesktopStartupServices startup;
    DesktopPageServices pages;
    DesktopProtectionServices protection;
    DesktopCommonDialogs dialogs;
    ProgramEnvironment environment;
    environment.programFolder = platform::ProgramFolder();
    environment.programDirectory = platform::ProgramDirectory();
    environment.messageBoxes = &desktop.messageBoxes();
    environment.startup = &startup;
    environment.pages = &pages;
    environment.protection = &protection;
    environment.dialogs = &dialogs;
    environment.previousInstance = [&instanceLock] {
        const bool previous = instanceLock.previousInstance();
        // Running without the lock lets a second start run as a first: the user is told.
        if (const std::error_code error = instanceLock.error())
            std::fprintf(stderr, "Orvalis: no single-instance lock (%s: %s); a second start will not find this one\n",
                instanceLock.path().empty() ? "no private folder for it" : instanceLock.path().c_str(),
                error.message().c_str());
        return previous;
    };
    environment.fileExists = basFile::FileExists;
    environment.openWithDefaultVerb = platform::OpenWithDefaultVerb;
    environment.endProgram = [] { endNow(0); };
    Program program(std::move(environment));

    basMain::Main(program, platform::CommandLineText(argc, argv));
    return QApplication::exec();
}
