// The tools page: the process list's pop-up menu and the drive-lock panel.
#include "engine/drives/basGetPath.h"
#include "engine/files/basFile.h"
#include "engine/files/basFileDriveLock.h"
#include "platform/gui/MessageBoxes.h"
#include "shell/ListView.h"
#include "shell/PageServices.h"
#include "shell/Program.h"
#include "shell/basProc.h"
#include "shell/frMain.h"

#include <QMenu>
#include <QPushButton>

namespace {

// Column indexes into the tool lists' rows: the process list's process id, program path and status
// text, and the drive list's lock state; the drive text itself is read from column 0.
enum ProcessColumn { Id = 1, Path = 2, Status = 4 };
enum DriveColumn { LockStatus = 1 };

}

// Connects the process list's pop-up menu and the drive-lock panel's buttons and check changes to
// their handlers; until this runs, those clicks and checks reach no handler.
void frMain::buildToolCommands()
{
    addMenuItems(*mnlvProcess,
        {
            { "mnKillProc", "Kill Selected Process", &frMain::mnKillProc_Click },
            { "mnPause", "Pause Selected Process", &frMain::mnPause_Click },
            { "mnResProc", "Resume Selected Process", &frMain::mnResProc_Click },
            { nullptr, nullptr, nullptr },
            { "mnRefreshP", "Refresh", &frMain::mnRefreshP_Click },
            { nullptr, nullptr, nullptr },
            { "mnExpProc", "Explore Selected Process", &frMain::mnExpProc_Click },
        });
    connect(cNextM1, &QPushButton::clicked, this, &frMain::cNextM1_Click);
    connect(cBackM1, &QPushButton::clicked, this, &frMain::cBackM1_Click);
    connect(cLock, &QPushButton::clicked, this, &frMain::cLock_Click);
    connect(cULock, &QPushButton::clicked, this, &frMain::cULock_Click);
    connect(lvHarbex, &QTreeWidget::itemChanged, this, &frMain::lvHarbex_ItemCheck);
}

void frMain::mnKillProc_Click()
{
    const auto selected = lvProcess->selectedItems();
    // With nothing selected, no question is asked and the list is not refilled.
    if (selected.isEmpty())
        return;
    // The first selected row in the list's order.
    const QTreeWidgetItem* first = nullptr;
    // The loop ends at the first selected row it meets, so only one process is killed even when
    // several rows are selected.
    for (int i = 0; i < lvProcess->topLevelItemCount() && !first; ++i) {
        if (lvProcess->topLevelItem(i)->isSelected())
            first = lvProcess->topLevelItem(i);
    }
    auto& boxes = m_program.messageBoxes();
    // Only an explicit No cancels; any other answer goes on to the kill.
    if (boxes.show("Do you want to kill this Process ?\r\nThis Process Maybe needed by System", "Warning !",
            platform::vbExclamation | platform::vbYesNo)
        == platform::vbNo)
        return;
    if (basProc::KillProcess(basProc::ListedProcessOf(*first)))
        boxes.show("Success", "Informaton", platform::vbInformation);
    else
        boxes.show("Error !", "Error !", platform::vbCritical);
    // Refilled whether the kill succeeded or not, so the list is read anew after either message.
    m_program.pages().FillProcessList(m_program);
}

// Suspends each selected process, or resumes it when resume is true; a row whose call returns no
// status keeps its text and leaves PausedByToolsPage unchanged.
void frMain::pauseSelectedProcesses(bool resume)
{
    auto& paused = m_program.shell.PausedByToolsPage;
    for (QTreeWidgetItem* row : lvProcess->selectedItems()) {
        const platform::ProcessEntry process = basProc::ListedProcessOf(*row);
        const auto status = basProc::SuspendResumeProcess(process, resume);
        if (!status)
            continue;
        row->setText(Status, QString::fromLatin1(status->c_str()));
        // Entries match on id and start time together, so a later process that reuses an id is not
        // taken for this one; removing first means pausing twice keeps one entry, and resuming
        // leaves none.
        std::erase_if(paused, [&](const platform::ProcessEntry& each) {
            return each.id == process.id && each.startTime == process.startTime;
        });
        if (!resume)
            paused.push_back(process);
    }
}

void frMain::mnPause_Click() { pauseSelectedProcesses(false); }

void frMain::mnResProc_Click() { pauseSelectedProcesses(true); }

void frMain::mnRefreshP_Click() { m_program.pages().FillProcessList(m_program); }

void frMain::mnExpProc_Click()
{
    // Several selected rows with paths open several explorer windows, one per row.
    for (const QTreeWidgetItem* row : lvProcess->selectedItems()) {
        // A process whose program cannot be read has no path to show.
        if (!row->text(Path).isEmpty())
            basFile::ShowInExplorer(row->text(Path).toStdString());
    }
}

void frMain::cNextM1_Click()
{
    // Acts only from the first page: the drive page's list is emptied and the drives read anew,
    // and Lock and Unlock stay disabled until a checked row enables one of them.
    if (ToolPageIndex != 0)
        return;
    picTool[0]->setVisible(false);
    picTool[1]->setVisible(true);
    ToolPageIndex = 1;
    lvHarbex->clear();
    basGetPath::RefreshDrives(m_program.driveWindow, m_program.scan());
    cBackM1->setEnabled(true);
    cNextM1->setEnabled(false);
    cLock->setEnabled(false);
    cULock->setEnabled(false);
}

void frMain::cBackM1_Click()
{
    // Does nothing on the first page; returning to it refills the process list and swaps which of
    // Back and Next is enabled.
    if (ToolPageIndex <= 0)
        return;
    picTool[static_cast<std::size_t>(ToolPageIndex)]->setVisible(false);
    picTool[static_cast<std::size_t>(ToolPageIndex - 1)]->setVisible(true);
    --ToolPageIndex;
    if (ToolPageIndex == 0) {
        m_program.pages().FillProcessList(m_program);
        cBackM1->setEnabled(false);
        cNextM1->setEnabled(true);
    }
}

void frMain::lvHarbex_ItemCheck(QTreeWidgetItem* item)
{
    // Unchecking a row leaves both buttons as they were.
    if (item->checkState(0) != Qt::Checked)
        return;
    // Only the exact text "UnProtected" enables Lock; any other status, such as "Protected",
    // enables Unlock instead.
    const bool unprotected = item->text(LockStatus) == QStringLiteral("UnProtected");
    cLock->setEnabled(unprotected);
    cULock->setEnabled(!unprotected);
}

void frMain::lockCheckedDrives(bool lock, QPushButton* done)
{
    // Acts on every checked row, whichever state each shows, with the direction set only by the
    // button that was clicked.
    for (int i = 0; i < lvHarbex->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* row = lvHarbex->topLevelItem(i);
        if (row->checkState(0) != Qt::Checked)
            continue;
        if (lock)
            basFile::LockDrive(row->text(0).toStdString());
        else
            basFile::UnlockDrive(row->text(0).toStdString());
    }
    m_program.messageBoxes().show("Finish !", "Orvalis", platform::vbInformation);
    basGetPath::RefreshDrives(m_program.driveWindow, m_program.scan());
    // done is the clicked button; it stays disabled until another check change enables it.
    done->setEnabled(false);
}

void frMain::cLock_Click() { lockCheckedDrives(true, cLock); }

void frMain::cULock_Click() { lockCheckedDrives(false, cULock); }
