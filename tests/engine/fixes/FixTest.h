#pragma once
// What the fix tests share: detection rows of one list (the fix never mixes the two
// lists), and a sandbox drive with the quarantine folder C:\Q.
#include "engine/fixes/basFix.h"
#include "tests/support/RecordingScanWindow.h"
#include "tests/support/SandboxDrive.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace ovtest {

struct FakeRow {
    std::optional<platform::JudgedFile> file;
    bool checked = false;
    bool selected = false;
    std::string status = "Valid\\ Not Deleted";
    std::int32_t icon = 0;
    std::string reason = {};
};

class FakeLists final : public DetectionLists {
public:
    std::vector<FakeRow> rows;

    std::int32_t rowCount(ResultList) override { return static_cast<std::int32_t>(rows.size()); }
    std::optional<platform::JudgedFile> rowFile(ResultList, std::int32_t row) override { return at(row).file; }
    bool rowChecked(ResultList, std::int32_t row) override { return at(row).checked; }
    void checkAndSelectRow(ResultList, std::int32_t row) override { at(row).checked = at(row).selected = true; }
    void setRowStatus(ResultList, std::int32_t row, const std::string& status, std::int32_t icon,
        const std::string& reason) override
    {
        at(row).status = status;
        at(row).icon = icon;
        at(row).reason = reason;
    }
    void removeRow(ResultList, std::int32_t row) override { rows.erase(rows.begin() + (row - 1)); }
    void clearList(ResultList) override { rows.clear(); }

private:
    FakeRow& at(std::int32_t row) { return rows.at(static_cast<std::size_t>(row - 1)); }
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
    FixTarget target { lists, window, "C:\\Q", random };
};

} // namespace ovtest
