#pragma once
// The protection window's outside facilities: the file manager's windows it watches
// and the notification-area icon it owns.
#include <cstdint>
#include <memory>
#include <string>

namespace platform {
class FolderWindows;
}
class Program;

class ProtectionServices {
public:
    virtual ~ProtectionServices() = default;
    // A new collection of the open file-manager windows.
    virtual std::unique_ptr<platform::FolderWindows> NewShellWindows() = 0;
    virtual void AddTrayIcon(Program& program) = 0;
    virtual void DeleteTrayIcon(Program& program) = 0;
    // A balloon on the icon: its text, title and balloon icon flags (1 information,
    // 2 warning, 3 error).
    virtual void ShowBalloon(
        Program& program, const std::string& text, const std::string& title, std::int32_t iconFlags)
        = 0;
    // True while a tray shows the icon; without one the user reaches the program only
    // through its main window.
    virtual bool TrayIconReachable(Program& program) = 0;
};
