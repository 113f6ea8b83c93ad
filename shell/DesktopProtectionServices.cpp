// Protection-window facilities of the shipped program.
#include "shell/DesktopProtectionServices.h"

#include "platform/folderwindows/FolderWindows.h"
#include "shell/Program.h"
#include "shell/frRTP.h"

std::unique_ptr<platform::FolderWindows> DesktopProtectionServices::NewShellWindows()
{
    // Each call returns a new object that the caller owns.
    return platform::OpenDesktopFolderWindows();
}

void DesktopProtectionServices::AddTrayIcon(Program& program)
{
    // The icon is tied to the protection window.
    m_tray.AddTrayIcon(program.protectionWindow(), QStringLiteral("Orvalis Antivirus"));
}

void DesktopProtectionServices::DeleteTrayIcon(Program&) { m_tray.DeleteTrayIcon(); }

void DesktopProtectionServices::ShowBalloon(
    Program&, const std::string& text, const std::string& title, std::int32_t iconFlags)
{
    m_tray.ShowBalloon(text, title, iconFlags);
}

// Form1 ends the program when this returns false, since the hidden program would otherwise have no
// way back.
bool DesktopProtectionServices::TrayIconReachable(Program&) { return m_tray.Reachable(); }
