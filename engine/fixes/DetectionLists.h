#pragma once
// What the fix actions need of the two detection lists: each row's file and check box,
// its status, and removing rows. Rows are counted from 1.
#include "engine/scan/ScanWindow.h"

#include <cstdint>
#include <optional>
#include <string>

class DetectionLists {
public:
    virtual ~DetectionLists() = default;

    virtual std::int32_t rowCount(ResultList list) = 0;
    // The file the row was found in, not the text of its path column; nullopt for a row
    // that no verdict wrote.
    virtual std::optional<platform::JudgedFile> rowFile(ResultList list, std::int32_t row) = 0;
    virtual bool rowChecked(ResultList list, std::int32_t row) = 0;
    virtual void checkAndSelectRow(ResultList list, std::int32_t row) = 0;
    // The reason, shown beside the status, says why a row was not fixed; empty for none.
    virtual void setRowStatus(ResultList list, std::int32_t row, const std::string& status, std::int32_t icon,
        const std::string& reason)
        = 0;
    virtual void removeRow(ResultList list, std::int32_t row) = 0;
    virtual void clearList(ResultList list) = 0;
};
