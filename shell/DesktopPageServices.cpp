// Page steps of the shipped program.
#include "shell/DesktopPageServices.h"

#include "engine/quarantine/basQuarantine.h"
#include "platform/gui/AnsiText.h"
#include "platform/gui/MessageBoxes.h"
#include "shell/ListView.h"
#include "shell/Program.h"
#include "shell/ProgramTitle.h"
#include "shell/basLV.h"
#include "shell/basProc.h"
#include "shell/frIcon.h"
#include "shell/frMain.h"

namespace {

constexpr std::int32_t QuarantineIcon = 0;
constexpr std::int32_t ScrollThreshold = 18;

}

void DesktopPageServices::LoadQuarantineList(Program& program)
{
    // The fill runs under the quarantine list's Refill. A request that comes from a nested event
    // during a fill does not start a second fill inside it; instead the running loop fills the
    // list once more.
    program.work.quarantineList.run([&program] { fillQuarantineList(program); });
}

void DesktopPageServices::fillQuarantineList(Program& program)
{
    ListView& list = *program.mainWindow().lvQuar;
    // The list is cleared first so that a refill replaces the rows rather than adding to them.
    list.clear();
    const basQuarantine::QuarantineFolder folder(program.quarantineFolder());
    // When the folder refuses, its reason is shown in an exclamation box and the list stays empty.
    if (!folder.ok()) {
        program.messageBoxes().show(
            platform::ToAnsi(QString::fromStdString(folder.refusal())), ProgramTitle, platform::vbExclamation);
        return;
    }
    for (const auto& entry : basQuarantine::ListQuarantine(folder))
        basLV::AddQuarantineRow(list, entry.name, entry.formerPath, entry.quarantinePath, entry.refusal,
            QuarantineIcon, ScrollThreshold);
}

void DesktopPageServices::FillProcessList(Program& program)
{
    // The process list uses its own Refill in the same way; PausedByToolsPage is read afresh at
    // the start of each fill.
    program.work.processList.run(
        [&program] { basProc::FillProcessList(*program.mainWindow().lvProcess, program.shell.PausedByToolsPage); });
}

void DesktopPageServices::ShowAbout(Program& program, bool modal)
{
    // The About window is built once and then reused. QPointer turns null when the window is
    // destroyed, so the next call builds a new one. The modal argument sets the window's parent
    // and modality only when it is built.
    if (!m_about) {
        m_about = new frIcon(modal ? &program.mainWindow() : nullptr, modal);
        m_about->Form_Load();
    }
    m_about->show();
    m_about->raise();
}
