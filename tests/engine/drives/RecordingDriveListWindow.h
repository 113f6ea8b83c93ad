/*
 * Stands in for the drive-list window, keeping whatever the engine writes in two public vectors
 * that tests set and compare; the clear calls empty them and item reads come back from driveList.
 */
#pragma once
// A drive-list window that records what the engine writes into it.
#include "engine/drives/DriveListWindow.h"

#include <string>
#include <vector>

struct LockRow {
    std::string root;
    std::string status;
    std::int32_t icon;
    // Defaulted equality lets EXPECT_EQ compare whole vectors of rows.
    bool operator==(const LockRow&) const = default;
};

class RecordingDriveListWindow : public DriveListWindow {
public:
    std::vector<std::string> driveList;
    std::vector<LockRow> lockRows;

    void clearDriveList() override { driveList.clear(); }
    void addDriveListItem(const std::string& root) override { driveList.push_back(root); }
    std::int32_t driveListCount() override { return static_cast<std::int32_t>(driveList.size()); }
    // at() throws std::out_of_range for an index past the end, including a negative one cast to
    // size_t.
    std::string driveListItem(std::int32_t index) override { return driveList.at(static_cast<std::size_t>(index)); }
    void clearLockRows() override { lockRows.clear(); }
    void addLockRow(const std::string& root, const std::string& status, std::int32_t icon) override
    {
        lockRows.push_back({ root, status, icon });
    }
};
