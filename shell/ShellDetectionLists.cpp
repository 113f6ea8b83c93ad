// Detection rows of the two lists for the fix actions.
#include "shell/ShellDetectionLists.h"

#include "shell/ListView.h"
#include "shell/Program.h"
#include "shell/ShellScanWindow.h"
#include "shell/frMain.h"
#include "shell/frRTP.h"

namespace {

// Column where setRowStatus writes the status text, with the reason as its tooltip.
constexpr int StatusColumn = 3;
// Past the roles of the row's file (ShellScanWindow) and icon (ListView).
constexpr int KeyRole = Qt::UserRole + 3;

}

ListView& ShellDetectionLists::listOf(Program& program, ResultList list)
{
    // Both lists are reached through accessors that load their window when it is not loaded,
    // running its start-up.
    return list == ResultList::ScanResults ? *program.mainWindow().lvMal : *program.protectionWindow().lvRTP;
}

QTreeWidgetItem& ShellDetectionLists::rowOf(ResultList list, std::int32_t row)
{
    // Row numbers here start at 1: row 1 is top-level item 0.
    return *listOf(m_program, list).topLevelItem(row - 1);
}

std::vector<FixItem> ShellDetectionLists::fixItems(ResultList list, bool checkedOnly)
{
    ListView& view = listOf(m_program, list);
    std::vector<FixItem> items;
    for (int i = 0; i < view.topLevelItemCount(); ++i) {
        QTreeWidgetItem& row = *view.topLevelItem(i);
        // The check box of a row is its first column.
        if (checkedOnly && row.checkState(0) != Qt::Checked)
            continue;
        // Keys come from a counter that only grows, starting at 1, so no key is reused while this
        // object lives, even after rows are removed or cleared. A row keeps the key once given.
        if (!row.data(0, KeyRole).isValid())
            row.setData(0, KeyRole, QVariant::fromValue(++m_lastKey));
        // JudgedFileOf gives nullopt for a row that has no file stored.
        items.push_back({ row.data(0, KeyRole).value<std::uint64_t>(), ShellScanWindow::JudgedFileOf(row) });
    }
    return items;
}

QTreeWidgetItem* ShellDetectionLists::rowWithKey(ResultList list, std::uint64_t key)
{
    // A window closed meanwhile took its rows with it; none is loaded to look for them.
    const bool loaded
        = list == ResultList::ScanResults ? m_program.mainWindowLoaded() : m_program.protectionWindowLoaded();
    if (!loaded)
        return nullptr;
    ListView& view = listOf(m_program, list);
    const int count = view.topLevelItemCount();
    // The search starts where the last key was found and wraps round, so a pass reporting in order
    // finds each row within a step or two. For example, with 10 rows and m_lastFound 8, it visits
    // 8, 9, 0, 1 and so on. After removals m_lastFound may lie past the end, and the modulo keeps
    // i in range. With no rows the loop does not run, so there is no modulo by zero.
    for (int step = 0; step < count; ++step) {
        const int i = (m_lastFound + step) % count;
        QTreeWidgetItem* row = view.topLevelItem(i);
        const QVariant rowKey = row->data(0, KeyRole);
        if (rowKey.isValid() && rowKey.value<std::uint64_t>() == key) {
            m_lastFound = i;
            return row;
        }
    }
    return nullptr;
}

bool ShellDetectionLists::checkAndSelectRow(ResultList list, std::uint64_t key)
{
    QTreeWidgetItem* row = rowWithKey(list, key);
    if (!row)
        return false;
    // The found row is checked and made the current row, so the list shows where the pass is.
    row->setCheckState(0, Qt::Checked);
    listOf(m_program, list).setCurrentItem(row);
    return true;
}

bool ShellDetectionLists::setRowStatus(
    ResultList list, std::uint64_t key, const std::string& status, std::int32_t icon, const std::string& reason)
{
    QTreeWidgetItem* row = rowWithKey(list, key);
    if (!row)
        return false;
    row->setText(StatusColumn, QString::fromStdString(status));
    row->setToolTip(StatusColumn, QString::fromStdString(reason));
    // The list view sets the row's icon from the icon number.
    listOf(m_program, list).setRowIcon(row, icon);
    return true;
}

std::int32_t ShellDetectionLists::rowCount(ResultList list) { return listOf(m_program, list).topLevelItemCount(); }

bool ShellDetectionLists::rowChecked(ResultList list, std::int32_t row)
{
    return rowOf(list, row).checkState(0) == Qt::Checked;
}

void ShellDetectionLists::removeRow(ResultList list, std::int32_t row)
{
    // takeTopLevelItem unlinks the row from the list, and delete frees it. Row numbers are 1-based
    // here too.
    delete listOf(m_program, list).takeTopLevelItem(row - 1);
}

// Clearing drops every row with its key; m_lastKey keeps counting, so rows added later get new
// keys.
void ShellDetectionLists::clearList(ResultList list) { listOf(m_program, list).clear(); }
