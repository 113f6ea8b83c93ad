#pragma once
// What the drive lists write into the main window: the hidden drive list box and the
// tools page's lock list.
#include "engine/drives/DriveListWindow.h"

class Program;

class ShellDriveListWindow final : public DriveListWindow {
public:
    explicit ShellDriveListWindow(Program& program)
        : m_program(program)
    {
    }

    void clearDriveList() override;
    void addDriveListItem(const std::string& root) override;
    std::int32_t driveListCount() override;
    std::string driveListItem(std::int32_t index) override;
    void clearLockRows() override;
    void addLockRow(const std::string& root, const std::string& status, std::int32_t icon) override;

private:
    Program& m_program;
};
