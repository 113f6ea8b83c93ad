/*
 * Gives each fix test a sandbox drive whose folder Q exists before any test body runs, one fake
 * detection list, a recording window, and a FixTarget that hands all three to the fix with the
 * quarantine path C:\Q and a seeded generator. The fix reaches rows through FakeLists in two ways:
 * by key when it sets a status or checks a row, and by one-based position when it counts, reads or
 * removes rows. A row therefore keeps its identity however the vector is cleared, refilled or
 * shrunk.
 */
#pragma once
// What the fix tests share: detection rows of one list (the fix never mixes the two
// lists), and a sandbox drive with the quarantine folder C:\Q.
#include "engine/fixes/basFix.h"
#include "tests/support/RecordingScanWindow.h"
#include "tests/support/SandboxDrive.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace ovtest {

// Each row made gets a key of its own, as rows of the windows do.
inline std::uint64_t NewRowKey()
{
    // One counter serves the whole test process, so keys start at 1 and no two rows made in a run
    // share one.
    static std::uint64_t last = 0;
    return ++last;
}

struct FakeRow {
    std::optional<platform::JudgedFile> file;
    bool checked = false;
    bool selected = false;
    std::string status = "Valid\\ Not Deleted";
    std::int32_t icon = 0;
    std::string reason = {};
    // The key is taken when the row is made, so a row built from just a file and a checked flag
    // still gets a fresh key, while a copied row keeps its key.
    std::uint64_t key = NewRowKey();
};

class FakeLists final : public DetectionLists {
public:
    std::vector<FakeRow> rows;

    std::vector<FixItem> fixItems(ResultList, bool checkedOnly) override
    {
        std::vector<FixItem> items;
        for (const auto& row : rows) {
            if (!checkedOnly || row.checked)
                items.push_back({ row.key, row.file });
        }
        return items;
    }
    // Returns false when no row has the key, as happens after an event cleared the list.
    bool checkAndSelectRow(ResultList, std::uint64_t key) override
    {
        FakeRow* row = withKey(key);
        if (row)
            row->checked = row->selected = true;
        return row != nullptr;
    }
    bool setRowStatus(ResultList, std::uint64_t key, const std::string& status, std::int32_t icon,
        const std::string& reason) override
    {
        FakeRow* row = withKey(key);
        if (!row)
            return false;
        row->status = status;
        row->icon = icon;
        row->reason = reason;
        return true;
    }
    std::int32_t rowCount(ResultList) override { return static_cast<std::int32_t>(rows.size()); }
    // Row numbers here are one-based: row 1 is rows[0].
    bool rowChecked(ResultList, std::int32_t row) override { return rows.at(static_cast<std::size_t>(row - 1)).checked; }
    void removeRow(ResultList, std::int32_t row) override { rows.erase(rows.begin() + (row - 1)); }
    void clearList(ResultList) override { rows.clear(); }

private:
    FakeRow* withKey(std::uint64_t key)
    {
        const auto found = std::find_if(rows.begin(), rows.end(), [key](const FakeRow& row) { return row.key == key; });
        return found == rows.end() ? nullptr : &*found;
    }
};

class FixTest : public testing::Test {
protected:
    FixTest() { drive.folder().makeFolder("Q"); }

    std::size_t quarantined() const
    {
        const auto folder = drive.folder().path() / "Q";
        return static_cast<std::size_t>(
            std::distance(std::filesystem::directory_iterator(folder), std::filesystem::directory_iterator()));
    }

    SandboxDrive drive;
    FakeLists lists;
    RecordingScanWindow window;
    basRandomNum::Generator random = basRandomNum::SeededGenerator();
    // This member is declared last because members are built in declaration order, so lists,
    // window and random exist before it takes them.
    FixTarget target { lists, window, "C:\\Q", random };
};

} // namespace ovtest
