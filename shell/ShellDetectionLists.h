#pragma once
// The fix actions' view of the scan result list and the protection window's list. The
// scan result list is reached through the program, so a closed main window loads first.
// A row keeps the key a pass knows it by, given the first time a pass takes it.
#include "engine/fixes/DetectionLists.h"

class ListView;
class Program;
class QTreeWidgetItem;

class ShellDetectionLists final : public DetectionLists {
public:
    explicit ShellDetectionLists(Program& program)
        : m_program(program)
    {
    }

    static ListView& listOf(Program& program, ResultList list);

    std::vector<FixItem> fixItems(ResultList list, bool checkedOnly) override;
    bool checkAndSelectRow(ResultList list, std::uint64_t key) override;
    bool setRowStatus(ResultList list, std::uint64_t key, const std::string& status, std::int32_t icon,
        const std::string& reason) override;
    std::int32_t rowCount(ResultList list) override;
    bool rowChecked(ResultList list, std::int32_t row) override;
    void removeRow(ResultList list, std::int32_t row) override;
    void clearList(ResultList list) override;

private:
    QTreeWidgetItem& rowOf(ResultList list, std::int32_t row);
    // The row of that key; nullptr once it is gone, also with the window that held it.
    QTreeWidgetItem* rowWithKey(ResultList list, std::uint64_t key);

    Program& m_program;
    std::uint64_t m_lastKey = 0;
    // Where the last key was found: a pass reports in list order, so the next is near.
    int m_lastFound = 0;
};
