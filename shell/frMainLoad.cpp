// The main window's start-up and unload.
#include "platform/gui/MessageBoxes.h"
#include "shell/Program.h"
#include "shell/StartupServices.h"
#include "shell/basLV.h"
#include "shell/frMain.h"

#include <QCloseEvent>
#include <QLabel>
#include <array>
#include <string>

namespace {

struct SupportFile {
    const char* relativePath;
    const char* missingMessage;
};

// Tested in this order at every start-up; only the first is read.
constexpr std::array<SupportFile, 9> SupportFiles = { {
    { "\\Actived\\morqixD.ovdb", "Database Virus Not Found !" },
    { "\\Actived\\morqixA.ovdb", "Database Virus Not Found !" },
    { "\\Actived\\morqixB.ovdb", "Database Virus Not Found !" },
    { "\\Actived\\morqixC.ovdb", "Database Virus Not Found !" },
    { "\\Actived\\HashOvsha.dll", "HashOvsha.dll Not Found !" },
    { "\\Actived\\MD5HashOv.dll", "MD5HashOv.dll Not Found !" },
    { "\\ControlX\\Glimra.ocx", "Glimra.ocx Not Found !" },
    { "\\ControlX\\OVButtons3.ocx", "OVButtons3.ocx Not Found !" },
    { "\\ControlX\\OVButtons5.ocx", "OVButtons5.ocx Not Found !" },
} };

const std::string VersionText = std::to_string(OV_VERSION_MAJOR) + "." + std::to_string(OV_VERSION_MINOR) + "."
    + std::to_string(OV_VERSION_PATCH);

}

void frMain::Form_Load()
{
    if (m_program.previousInstance()) {
        m_program.shell.CommandLineInstance = OvTrue;
        show();
    }
    basLV::SetupListViews(m_program);

    StartupServices& services = m_program.startup();
    const std::string& folder = m_program.programFolder();
    for (std::size_t i = 0; i < SupportFiles.size(); ++i) {
        const std::string path = folder + SupportFiles[i].relativePath;
        if (m_program.fileExists(path) != OvTrue) {
            m_program.messageBoxes().show(
                SupportFiles[i].missingMessage, "Orvalis Error !", platform::vbCritical | platform::vbOKOnly);
            m_program.End();
            return;
        }
        if (i == 0)
            services.LoadDatabase(m_program, path);
    }
    services.InitSignatures(m_program);
    services.InitIconChecksums(m_program);
    services.LoadSettings(m_program, folder + "\\Setting.ini");
    services.ApplySettings(m_program);
    ToolPageIndex = 0;

    setWindowTitle(QString::fromStdString("Orvalis Antivirus V." + VersionText + " 2013"));
    Label5->setText(QString::fromStdString(VersionText));
    Label999->setText(QString::fromStdString(":" + VersionText));
}

void frMain::Form_Unload()
{
    // From here on a use of the main window loads a new one.
    m_program.forgetMainWindow();
    m_program.loadForm1();
}

void frMain::closeEvent(QCloseEvent* event)
{
    if (m_scanning) {
        // A scan cannot go on once its window is gone: closing ends it as STOP does,
        // a pause included. The scan command still runs on this object until its walks
        // have returned, so the object goes only then.
        cmdStop_Click();
        m_closedDuringScan = true;
        setAttribute(Qt::WA_DeleteOnClose, false);
    }
    Form_Unload();
    event->accept();
}
