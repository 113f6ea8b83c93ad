// The drive lists' view of the main window.
#include "shell/ShellDriveListWindow.h"

#include "shell/ListView.h"
#include "shell/Program.h"
#include "shell/frMain.h"

#include <QListWidget>

// Every method here reaches the main window through Program::mainWindow(). Any of them, called
// while the window is not loaded, loads it and runs its start-up.
void ShellDriveListWindow::clearDriveList() { m_program.mainWindow().drvList->clear(); }

void ShellDriveListWindow::addDriveListItem(const std::string& root)
{
    m_program.mainWindow().drvList->addItem(QString::fromStdString(root));
}

std::int32_t ShellDriveListWindow::driveListCount() { return m_program.mainWindow().drvList->count(); }

std::string ShellDriveListWindow::driveListItem(std::int32_t index)
{
    const QListWidgetItem* item = m_program.mainWindow().drvList->item(index);
    // For an index out of range QListWidget::item gives nullptr, and the result is then an empty
    // string.
    return item ? item->text().toStdString() : std::string();
}

void ShellDriveListWindow::clearLockRows() { m_program.mainWindow().lvHarbex->clear(); }

void ShellDriveListWindow::addLockRow(const std::string& root, const std::string& status, std::int32_t icon)
{
    // A lock row shows the drive root in its first column and its status in the second, with the
    // given icon.
    m_program.mainWindow().lvHarbex->addRow({ QString::fromStdString(root), QString::fromStdString(status) }, icon);
}
