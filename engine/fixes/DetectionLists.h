#pragma once
// What the fix actions need of the two detection lists: the rows a pass works on, taken
// when it starts, and the rows' status and check box, reached again by key. Rows are
// counted from 1 by the commands that only remove rows.
#include "engine/fixes/FixItem.h"
#include "engine/scan/ScanWindow.h"

#include <cstdint>
#include <string>
#include <vector>

class DetectionLists {
public:
    virtual ~DetectionLists() = default;

    // Every row, or the checked ones, in list order.
    virtual std::vector<FixItem> fixItems(ResultList list, bool checkedOnly) = 0;
    // The reporting calls write nothing and return false for a row that is gone.
    virtual bool checkAndSelectRow(ResultList list, std::uint64_t key) = 0;
    // The reason, shown beside the status, says why a row was not fixed; empty for none.
    virtual bool setRowStatus(ResultList list, std::uint64_t key, const std::string& status, std::int32_t icon,
        const std::string& reason)
        = 0;

    virtual std::int32_t rowCount(ResultList list) = 0;
    virtual bool rowChecked(ResultList list, std::int32_t row) = 0;
    virtual void removeRow(ResultList list, std::int32_t row) = 0;
    virtual void clearList(ResultList list) = 0;
};
