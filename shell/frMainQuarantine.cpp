// The quarantine list's commands: restore to the former path or to a chosen folder, and
// delete. "Done !" closes a command only when every file went as asked; otherwise one
// message names each file that did not, and why. Questions and messages name the real
// path the bytes go to.
#include "engine/quarantine/basQuarantine.h"
#include "platform/Drives.h"
#include "platform/gui/AnsiText.h"
#include "platform/gui/MessageBoxes.h"
#include "shell/FileFailures.h"
#include "shell/ListView.h"
#include "shell/PageServices.h"
#include "shell/Program.h"
#include "shell/ProgramTitle.h"
#include "shell/basBFF.h"
#include "shell/basLV.h"
#include "shell/frMain.h"

#include <optional>
#include <vector>

namespace {

constexpr const char* RestoreQuestion
    = "This File may be a virus that will Infected your Computer\r\nAre you sure want to restore it ?";
constexpr const char* ReplaceQuestion = "\r\nThis File already exists. Do you want to replace it ?";
constexpr const char* RestoreTitle = "Orvalis Antivirus";
constexpr const char* DeleteTitle = "Q-Tex";
constexpr int NameColumn = 0;
constexpr int FormerPathColumn = 1;
constexpr int QuarantinePathColumn = 2;

// Paths are UTF-8; the message boxes take the code page's bytes.
std::string shown(const std::string& path) { return platform::ToAnsi(QString::fromStdString(path)); }

std::string column(const QTreeWidgetItem* row, int index)
{
    return row->data(index, basLV::QuarantineBytesRole).toByteArray().toStdString();
}

// A row as the command takes it when it starts: restores let window events run, and the
// list may be filled anew meanwhile.
struct QuarantineRow {
    std::string name;
    std::string formerPath;
    std::string quarantinePath;
    std::string refusal; // why it cannot be restored
};

std::vector<QuarantineRow> rowsOf(const ListView& list, bool selectedOnly)
{
    std::vector<QuarantineRow> rows;
    for (int i = 0; i < list.topLevelItemCount(); ++i) {
        const QTreeWidgetItem* row = list.topLevelItem(i);
        if (!selectedOnly || row->isSelected())
            rows.push_back({ column(row, NameColumn), column(row, FormerPathColumn), column(row, QuarantinePathColumn),
                row->data(NameColumn, basLV::QuarantineRefusalRole).toString().toStdString() });
    }
    return rows;
}

// "Done !" when every file went as asked, else the files that did not and why.
void report(const FileFailures& failures, ShellMessageBoxes& boxes, const char* title, const char* heading)
{
    if (failures.empty())
        boxes.show("Done !", title, platform::vbInformation);
    else
        failures.show(boxes, title, heading);
}

// Restores one file, asking before an existing file is replaced; the real path it went to.
std::optional<std::string> restore(Program& program, const basQuarantine::QuarantineFolder& quarantine,
    const std::string& quarantineFile, const basQuarantine::Destination& destination, FileFailures& failures)
{
    using Outcome = basQuarantine::RestoreResult::Outcome;
    auto result = basQuarantine::RestoreQuarantined(quarantine, quarantineFile, destination, false);
    const char separator = platform::IsRealPath(destination.folder) ? '/' : '\\';
    const std::string target
        = result.destination.empty() ? destination.folder + separator + destination.name : result.destination;
    if (result.outcome == Outcome::DestinationExists) {
        const auto answer = program.messageBoxes().show(
            shown(target) + ReplaceQuestion, "Warning !", platform::vbExclamation | platform::vbYesNo);
        if (answer != platform::vbYes) {
            failures.add(target, "the file there was kept");
            return std::nullopt;
        }
        result = basQuarantine::RestoreQuarantined(quarantine, quarantineFile, destination, true);
    }
    if (result.outcome == Outcome::QuarantineKept)
        failures.add(target, "restored, but " + result.reason);
    else if (result.outcome != Outcome::Restored)
        failures.add(target, result.reason);
    if (result.outcome == Outcome::Restored || result.outcome == Outcome::QuarantineKept)
        return target;
    return std::nullopt;
}

bool restoreConfirmed(Program& program)
{
    return program.messageBoxes().show(RestoreQuestion, "Warning !", platform::vbExclamation | platform::vbYesNo)
        == platform::vbYes;
}

// A quarantine folder that is not the user's own restores and deletes nothing: the command
// says why, and its rows, read from a folder that cannot be trusted, leave the list.
bool quarantineRefused(
    Program& program, const basQuarantine::QuarantineFolder& quarantine, ListView& list, const char* title)
{
    if (quarantine.ok())
        return false;
    program.messageBoxes().show(shown(quarantine.refusal()), title, platform::vbExclamation);
    list.clear();
    return true;
}

// What both restore commands share around their own handling of each selected row: one
// command at a time, the user's confirmation, a quarantine folder of the user's own, the
// rows that may not be restored named with their reasons, and at the end one report and
// the list read anew. restoreRow(quarantine, row, failures) restores one row that may be.
template <typename RestoreRow> void restoreSelected(Program& program, ListView& list, RestoreRow restoreRow)
{
    const auto fixing = program.startFix();
    if (!fixing || !restoreConfirmed(program))
        return;
    const basQuarantine::QuarantineFolder quarantine(program.quarantineFolder());
    if (quarantineRefused(program, quarantine, list, RestoreTitle))
        return;
    FileFailures failures;
    for (const QuarantineRow& row : rowsOf(list, true)) {
        if (!row.refusal.empty()) {
            failures.add(row.quarantinePath, row.refusal);
            continue;
        }
        restoreRow(quarantine, row, failures);
    }
    report(failures, program.messageBoxes(), RestoreTitle, "These File[s] were not restored :");
    program.pages().LoadQuarantineList(program);
}

} // namespace

void frMain::mnRSel_Click()
{
    restoreSelected(m_program, *lvQuar,
        [this](const basQuarantine::QuarantineFolder& quarantine, const QuarantineRow& row, FileFailures& failures) {
            const auto destination = basQuarantine::FormerPlaceOf(row.formerPath);
            if (!destination) {
                failures.add(row.quarantinePath, "its former path could not be read");
                return;
            }
            if (const auto target = restore(m_program, quarantine, row.quarantinePath, *destination, failures))
                m_program.messageBoxes().show(shown(*target), ProgramTitle, platform::vbOKOnly);
        });
}

void frMain::mnRSelTo_Click()
{
    restoreSelected(m_program, *lvQuar,
        [this](const basQuarantine::QuarantineFolder& quarantine, const QuarantineRow& row, FileFailures& failures) {
            // A cancelled chooser leaves that file where it is; the user may still want the next.
            const std::string chosen = basBFF::BrowseForFolder(m_program.dialogs(), this, "Choose Path :");
            if (chosen.empty())
                return;
            // Links on the way to the chosen folder are the user's choice, followed now; the
            // restore reaches the folder they led to without following any.
            const auto folder = basQuarantine::ChosenFolder(chosen);
            if (!folder) {
                failures.add(chosen, "the chosen folder could not be found");
                return;
            }
            restore(m_program, quarantine, row.quarantinePath, { *folder, row.name }, failures);
        });
}

void frMain::mnDeleteQ_Click() { deleteQuarantineFiles(false); }

void frMain::mnDeleteSelQ_Click() { deleteQuarantineFiles(true); }

void frMain::deleteQuarantineFiles(bool selectedOnly)
{
    const auto fixing = m_program.startFix();
    if (!fixing)
        return;
    const basQuarantine::QuarantineFolder quarantine(m_program.quarantineFolder());
    if (quarantineRefused(m_program, quarantine, *lvQuar, DeleteTitle))
        return;
    FileFailures failures;
    for (const QuarantineRow& row : rowsOf(*lvQuar, selectedOnly)) {
        if (const auto why = basQuarantine::DeleteQuarantined(quarantine, row.quarantinePath); !why.empty())
            failures.add(row.quarantinePath, why);
    }
    report(failures, m_program.messageBoxes(), DeleteTitle, "These File[s] were not deleted :");
    m_program.pages().LoadQuarantineList(m_program);
}
