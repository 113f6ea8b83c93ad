// The scan engine's view of the scan page and the protection list.
#include "shell/ShellScanWindow.h"

#include "platform/Drives.h"
#include "platform/gui/MessageBoxes.h"
#include "shell/Controls.h"
#include "shell/ListView.h"
#include "shell/Program.h"
#include "shell/SettingCheckBox.h"
#include "shell/basLV.h"
#include "shell/frMain.h"
#include "shell/frRTP.h"

#include <QLabel>

namespace {

// Role holding the row's JudgedFile. ShellDetectionLists keeps its key at UserRole + 3, past this
// role and the icon's.
constexpr int JudgedFileRole = Qt::UserRole + 1;

// The walk names a root by its Windows-form path and what lies below it by its real one;
// the user knows both by the path the file system gives.
std::string linuxPathOf(const std::string& path)
{
    const auto onDisk = platform::DriveTable::current().toLinux(path);
    // When the drive table gives no Linux path, the path is shown as the walk gave it.
    return onDisk ? onDisk->string() : path;
}

}

ShellScanWindow::ScanScope::ScanScope(ShellScanWindow& scanWindow, frMain& window)
    : m_scanWindow(scanWindow)
    , m_outer(scanWindow.m_scanningWindow)
{
    // Inside a scan scope, results and labels go to the window the scan started in. The previous
    // window was saved in m_outer and comes back when the scope ends, so nested scopes unwind in
    // order. Each new scope also starts with an empty unread record.
    scanWindow.m_scanningWindow = &window;
    scanWindow.m_unread = {};
}

ShellScanWindow::ScanScope::~ScanScope() { m_scanWindow.m_scanningWindow = m_outer; }

// Outside a scan scope, Program::mainWindow() is used, which loads the main window if it is not
// loaded.
frMain& ShellScanWindow::mainWindow() { return m_scanningWindow ? *m_scanningWindow : m_program.mainWindow(); }

// Only 1, checked, counts as on. Grey (2) and any kept other digit count as off.
bool ShellScanWindow::settingChecked(Switch which) { return mainWindow().switchBox(which).Value() == 1; }

void ShellScanWindow::addDetectionRow(ResultList list, const std::string& name, const std::string& shownPath,
    const platform::JudgedFile& file, const std::string& size, const std::string& status, std::int32_t icon,
    std::int32_t threshold)
{
    // Scan results go to the scanning window's list. Protection results always go to the
    // protection window, which is loaded if needed.
    ListView& view
        = list == ResultList::ScanResults ? *mainWindow().lvMal : *m_program.protectionWindow().lvRTP;
    QTreeWidgetItem* row = basLV::AddDetectionRow(view, name, shownPath, size, status, icon, threshold);
    row->setData(0, JudgedFileRole, QVariant::fromValue(file));
}

std::int32_t ShellScanWindow::rowCount(ResultList list)
{
    const ListView& view
        = list == ResultList::ScanResults ? *mainWindow().lvMal : *m_program.protectionWindow().lvRTP;
    return view.topLevelItemCount();
}

QLabel* ShellScanWindow::labelOf(ScanLabel label)
{
    frMain& window = mainWindow();
    switch (label) {
    case ScanLabel::File:
        return window.lblFile;
    case ScanLabel::Speed:
        return window.lSpeed;
    case ScanLabel::Remaining:
        return window.lRem;
    case ScanLabel::Scanned:
        return window.lScanned;
    case ScanLabel::Ignored:
        return window.lIgnored;
    case ScanLabel::Detected:
        return window.lInFile;
    case ScanLabel::Time:
        return window.lTime;
    }
    // Reached only for a ScanLabel value outside the listed cases, which falls back to the file
    // label.
    return window.lblFile;
}

void ShellScanWindow::setLabel(ScanLabel label, const std::string& text)
{
    labelOf(label)->setText(QString::fromStdString(text));
}

std::string ShellScanWindow::label(ScanLabel label) { return labelOf(label)->text().toStdString(); }

void ShellScanWindow::setLabelColour(ScanLabel label, std::uint32_t colour) { setTextColour(labelOf(label), colour); }

void ShellScanWindow::showMessage(const std::string& text, const std::string& title, std::int32_t style)
{
    m_program.messageBoxes().show(text, title, style);
}

std::optional<platform::JudgedFile> ShellScanWindow::JudgedFileOf(const QTreeWidgetItem& row)
{
    const QVariant file = row.data(0, JudgedFileRole);
    // A row with no file stored under this role gives nullopt.
    if (!file.canConvert<platform::JudgedFile>())
        return std::nullopt;
    return file.value<platform::JudgedFile>();
}

void ShellScanWindow::reportFileError(const std::string& path, const std::string& reason)
{
    // Errors reported outside a scan scope are dropped. A file reported twice in succession counts
    // once: two errors for one file give files 1 and one entry. The same file reported again after
    // another file counts again.
    if (!m_scanningWindow || path == m_unread.lastFile)
        return;
    m_unread.lastFile = path;
    ++m_unread.files;
    m_unread.entries.add(linuxPathOf(path), reason);
}

void ShellScanWindow::reportFolderError(const std::string& path, const std::string& reason)
{
    if (!m_scanningWindow)
        return;
    // Folders have no such repeat check, so each report adds a count and an entry.
    ++m_unread.folders;
    m_unread.entries.add(linuxPathOf(path), reason);
}

std::string ShellScanWindow::unreadReport()
{
    // An empty string when nothing was unreadable, so the caller can leave the report out.
    if (m_unread.entries.empty())
        return {};
    // The heading carries both counts. For example, 2 files and 1 folder give "…: 2 File[s] and 1
    // Folder[s]", and the recorded paths with their reasons follow it.
    return m_unread.entries.text("Not Scanned, as they could not be read : " + std::to_string(m_unread.files)
        + " File[s] and " + std::to_string(m_unread.folders) + " Folder[s]");
}
