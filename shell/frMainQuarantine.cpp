// The quarantine list's commands: restore to the former path or to a chosen folder, and
// delete. "Done !" closes a command only when every file went as asked; otherwise one
// message names each file that did not, and why.
#include "engine/files/basFile.h"
#include "engine/flags/OvFlags.h"
#include "engine/quarantine/basQuarantine.h"
#include "platform/gui/AnsiText.h"
#include "platform/gui/MessageBoxes.h"
#include "shell/ListView.h"
#include "shell/PageServices.h"
#include "shell/ProgramTitle.h"
#include "shell/Program.h"
#include "shell/basBFF.h"
#include "shell/frMain.h"

#include <vector>

namespace {

constexpr const char* RestoreQuestion
    = "This File may be a virus that will Infected your Computer\r\nAre you sure want to restore it ?";
constexpr const char* ReplaceQuestion = "\r\nThis File already exists. Do you want to replace it ?";
constexpr const char* RestoreTitle = "Orvalis Antivirus";
constexpr const char* DeleteTitle = "Q-Tex";
constexpr int FormerPathColumn = 1;
constexpr int QuarantinePathColumn = 2;

// Paths are UTF-8; the message boxes take the code page's bytes.
std::string shown(const std::string& path) { return platform::ToAnsi(QString::fromStdString(path)); }

std::string column(const QTreeWidgetItem* row, int index) { return row->text(index).toStdString(); }

std::vector<QTreeWidgetItem*> rowsOf(const ListView& list, bool selectedOnly)
{
    std::vector<QTreeWidgetItem*> rows;
    for (int i = 0; i < list.topLevelItemCount(); ++i) {
        QTreeWidgetItem* row = list.topLevelItem(i);
        if (!selectedOnly || row->isSelected())
            rows.push_back(row);
    }
    return rows;
}

// Each line names a file and why it did not go as asked.
class Outcomes {
public:
    void fail(const std::string& path, const std::string& reason) { m_lines += "\r\n" + shown(path) + " : " + reason; }

    void report(platform::MessageBoxes& boxes, const char* title, const char* heading) const
    {
        if (m_lines.empty())
            boxes.show("Done !", title, platform::vbInformation);
        else
            boxes.show(std::string(heading) + m_lines, title, platform::vbExclamation);
    }

private:
    std::string m_lines;
};

// Restores one file, asking before an existing file is replaced.
bool restore(Program& program, const std::string& quarantineFile, const std::string& destination, Outcomes& outcomes)
{
    using Outcome = basQuarantine::RestoreResult::Outcome;
    auto result = basQuarantine::RestoreQuarantined(quarantineFile, destination, false);
    if (result.outcome == Outcome::DestinationExists) {
        const auto answer = program.messageBoxes().show(
            shown(destination) + ReplaceQuestion, "Warning !", platform::vbExclamation | platform::vbYesNo);
        if (answer != platform::vbYes) {
            outcomes.fail(destination, "the file there was kept");
            return false;
        }
        result = basQuarantine::RestoreQuarantined(quarantineFile, destination, true);
    }
    if (result.outcome == Outcome::QuarantineKept)
        outcomes.fail(destination, "restored, but " + result.reason);
    else if (result.outcome != Outcome::Restored)
        outcomes.fail(destination, result.reason);
    return result.outcome == Outcome::Restored || result.outcome == Outcome::QuarantineKept;
}

bool restoreConfirmed(Program& program)
{
    return program.messageBoxes().show(RestoreQuestion, "Warning !", platform::vbExclamation | platform::vbYesNo)
        == platform::vbYes;
}

} // namespace

void frMain::mnRSel_Click()
{
    if (!restoreConfirmed(m_program))
        return;
    Outcomes outcomes;
    for (const QTreeWidgetItem* row : rowsOf(*lvQuar, true)) {
        const std::string destination = column(row, FormerPathColumn);
        if (restore(m_program, column(row, QuarantinePathColumn), destination, outcomes))
            m_program.messageBoxes().show(shown(destination), ProgramTitle, platform::vbOKOnly);
    }
    outcomes.report(m_program.messageBoxes(), RestoreTitle, "These File[s] were not restored :");
    m_program.pages().LoadQuarantineList(m_program);
}

void frMain::mnRSelTo_Click()
{
    if (!restoreConfirmed(m_program))
        return;
    Outcomes outcomes;
    for (const QTreeWidgetItem* row : rowsOf(*lvQuar, true)) {
        const std::string folder = basBFF::BrowseForFolder(m_program.dialogs(), this, "Choose Path :");
        if (!folder.empty())
            restore(m_program, column(row, QuarantinePathColumn), folder + "\\" + column(row, 0), outcomes);
    }
    outcomes.report(m_program.messageBoxes(), RestoreTitle, "These File[s] were not restored :");
    m_program.pages().LoadQuarantineList(m_program);
}

void frMain::mnDeleteQ_Click() { deleteQuarantineFiles(false); }

void frMain::mnDeleteSelQ_Click() { deleteQuarantineFiles(true); }

void frMain::deleteQuarantineFiles(bool selectedOnly)
{
    Outcomes outcomes;
    for (const QTreeWidgetItem* row : rowsOf(*lvQuar, selectedOnly)) {
        const std::string file = column(row, QuarantinePathColumn);
        if (basFile::ForceDelete(file) != OvTrue)
            outcomes.fail(file, "it could not be deleted");
    }
    outcomes.report(m_program.messageBoxes(), DeleteTitle, "These File[s] were not deleted :");
    m_program.pages().LoadQuarantineList(m_program);
}
