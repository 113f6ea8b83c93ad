// The Setting page's "Save".
#include "platform/gui/MessageBoxes.h"
#include "shell/Program.h"
#include "shell/basConfig.h"
#include "shell/frMain.h"

// Saves the page to Setting.ini in the program folder, then applies the settings even when the
// save failed, so both kinds of failure reach one report and "Done !" appears only when neither
// occurred.
void frMain::cmdSSet_Click()
{
    const std::error_code saveFailure = basConfig::SaveSettings(m_program, m_program.programFolder() + "\\Setting.ini");
    const std::vector<std::string> notApplied = basConfig::ApplySettings(m_program);
    if (saveFailure || !notApplied.empty()) {
        basConfig::ReportFailures(m_program, saveFailure, notApplied);
        return;
    }
    m_program.messageBoxes().show("Done !", "Information !", platform::vbInformation | platform::vbOKOnly);
}
