#pragma once
// What the drive lists need of the main window: the hidden drive list box and the
// drive rows of the tools page's lock list.
#include <cstdint>
#include <string>

class DriveListWindow {
public:
    virtual ~DriveListWindow() = default;

    // The hidden list box of drive roots.
    virtual void clearDriveList() = 0;
    virtual void addDriveListItem(const std::string& root) = 0;
    virtual std::int32_t driveListCount() = 0;
    virtual std::string driveListItem(std::int32_t index) = 0;

    // The lock list: one row per drive, the root as its text and the lock status in
    // its second column.
    virtual void clearLockRows() = 0;
    virtual void addLockRow(const std::string& root, const std::string& status, std::int32_t icon) = 0;
};
