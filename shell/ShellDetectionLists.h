#pragma once
// The fix actions' view of the scan result list and the protection window's list. The
// scan result list is reached through the program, so a closed main window loads first.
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

    std::int32_t rowCount(ResultList list) override;
    std::optional<platform::JudgedFile> rowFile(ResultList list, std::int32_t row) override;
    bool rowChecked(ResultList list, std::int32_t row) override;
    void checkAndSelectRow(ResultList list, std::int32_t row) override;
    void setRowStatus(ResultList list, std::int32_t row, const std::string& status, std::int32_t icon,
        const std::string& reason) override;
    void removeRow(ResultList list, std::int32_t row) override;
    void clearList(ResultList list) override;

private:
    QTreeWidgetItem& rowOf(ResultList list, std::int32_t row);

    Program& m_program;
};
