// Detection rows of the two lists for the fix actions.
#include "shell/ShellDetectionLists.h"

#include "shell/ListView.h"
#include "shell/Program.h"
#include "shell/ShellScanWindow.h"
#include "shell/frMain.h"
#include "shell/frRTP.h"

namespace {

constexpr int StatusColumn = 3;

}

ListView& ShellDetectionLists::listOf(Program& program, ResultList list)
{
    return list == ResultList::ScanResults ? *program.mainWindow().lvMal : *program.protectionWindow().lvRTP;
}

QTreeWidgetItem& ShellDetectionLists::rowOf(ResultList list, std::int32_t row)
{
    return *listOf(m_program, list).topLevelItem(row - 1);
}

std::int32_t ShellDetectionLists::rowCount(ResultList list) { return listOf(m_program, list).topLevelItemCount(); }

std::optional<platform::JudgedFile> ShellDetectionLists::rowFile(ResultList list, std::int32_t row)
{
    return ShellScanWindow::JudgedFileOf(rowOf(list, row));
}

bool ShellDetectionLists::rowChecked(ResultList list, std::int32_t row)
{
    return rowOf(list, row).checkState(0) == Qt::Checked;
}

void ShellDetectionLists::checkAndSelectRow(ResultList list, std::int32_t row)
{
    QTreeWidgetItem& item = rowOf(list, row);
    item.setCheckState(0, Qt::Checked);
    listOf(m_program, list).setCurrentItem(&item);
}

void ShellDetectionLists::setRowStatus(
    ResultList list, std::int32_t row, const std::string& status, std::int32_t icon, const std::string& reason)
{
    QTreeWidgetItem& item = rowOf(list, row);
    item.setText(StatusColumn, QString::fromStdString(status));
    item.setToolTip(StatusColumn, QString::fromStdString(reason));
    listOf(m_program, list).setRowIcon(&item, icon);
}

void ShellDetectionLists::removeRow(ResultList list, std::int32_t row)
{
    delete listOf(m_program, list).takeTopLevelItem(row - 1);
}

void ShellDetectionLists::clearList(ResultList list) { listOf(m_program, list).clear(); }
