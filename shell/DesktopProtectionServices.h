/*
 * Protection-window facilities for the desktop: new folder-window watchers from the platform
 * layer, and a tray icon with balloons. All tray calls go through the one basSysTray member, so
 * the icon that is added is the same one that is later shown, queried and deleted.
 */
#pragma once
// The shipped program's protection-window facilities.
#include "shell/ProtectionServices.h"
#include "shell/basSysTray.h"

class DesktopProtectionServices final : public ProtectionServices {
public:
    std::unique_ptr<platform::FolderWindows> NewShellWindows() override;
    void AddTrayIcon(Program& program) override;
    void DeleteTrayIcon(Program& program) override;
    void ShowBalloon(
        Program& program, const std::string& text, const std::string& title, std::int32_t iconFlags) override;
    bool TrayIconReachable(Program& program) override;

private:
    basSysTray m_tray;
};
