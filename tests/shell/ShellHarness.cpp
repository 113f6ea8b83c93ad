// Test harness of the main program.
#include "tests/shell/ShellHarness.h"

#include "engine/files/basFile.h"
#include "platform/Drives.h"
#include "platform/gui/DesktopBackends.h"

#include <QApplication>
#include <QWidget>
#include <stdexcept>

namespace ovtest {

// The order matters: StartupTest expects the FileExists lines in this order, and its missing-file
// cases index this table, with the first four entries being the signature databases.
const std::vector<std::string> SupportFiles = { "Actived/morqixD.ovdb", "Actived/morqixA.ovdb", "Actived/morqixB.ovdb",
    "Actived/morqixC.ovdb", "Actived/HashOvsha.dll", "Actived/MD5HashOv.dll", "ControlX/Glimra.ocx",
    "ControlX/OVButtons3.ocx", "ControlX/OVButtons5.ocx" };

ShellHarness::ShellHarness()
{
    // The walks let window events run through the desktop's pump, as in the program.
    platform::InstallDesktopBackends();
    // One byte of content is enough where only presence is tested. installDeliveredSignatures
    // overwrites the first database when real content is needed.
    for (const auto& file : SupportFiles)
        folder.write(file, "x");
    // The program is given the folder in Windows form, as the logged paths show. A folder the
    // drive table cannot map fails the harness at once rather than at some later step.
    const auto windows = platform::DriveTable::current().toWindows(folder.path());
    if (!windows)
        throw std::runtime_error("temporary folder outside the drive table");
    windowsFolder = *windows;
}

ShellHarness::~ShellHarness()
{
    // The program is reset first, so the deferred deletions its windows post while closing are
    // queued before they are flushed below.
    m_program.reset();
    // Windows closed during the test are deleted once their events have run.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void ShellHarness::installDeliveredSignatures() const
{
    std::filesystem::copy_file(OV_SIGNATURE_FILE, folder.path() / "Actived" / "morqixD.ovdb",
        std::filesystem::copy_options::overwrite_existing);
}

void ShellHarness::removeSupportFile(const std::string& relative) const
{
    std::filesystem::remove(folder.path() / relative);
}

Program& ShellHarness::program()
{
    // The program is made on first use so a test can set the real services beforehand. The service
    // pointers are fixed here, while previousInstance is read through the lambda at each call.
    if (!m_program) {
        ProgramEnvironment environment;
        environment.programFolder = windowsFolder;
        environment.programDirectory = folder.path();
        environment.messageBoxes = &boxes;
        environment.startup = realStartup ? realStartup : &services;
        environment.pages = realPages ? realPages : &services;
        environment.protection = realProtection ? realProtection : &services;
        environment.dialogs = &dialogs;
        environment.previousInstance = [this] { return previousInstance; };
        // Each check is logged before it is answered from disk, which gives the tests the order
        // and count of the files tested.
        environment.fileExists = [this](const std::string& path) {
            log.push_back("FileExists " + path);
            return basFile::FileExists(path);
        };
        environment.openWithDefaultVerb = [this](const std::string& target) {
            opened.push_back(target);
            return true;
        };
        // Ending is only counted, so the test goes on and can compare ends with 0 or 1.
        environment.endProgram = [this] { ++ends; };
        m_program = std::make_unique<Program>(std::move(environment));
    }
    return *m_program;
}

std::vector<std::string> ShellHarness::logged(const std::string& prefix) const
{
    std::vector<std::string> lines;
    for (const auto& line : log) {
        if (line.starts_with(prefix))
            lines.push_back(line);
    }
    return lines;
}

} // namespace ovtest
