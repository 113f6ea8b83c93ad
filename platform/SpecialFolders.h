#pragma once
// Special folders by their Windows numbers, answered with the desktop's own folders:
// the XDG user folders and their Linux counterparts, in Windows form.
#include <string>

namespace platform {

constexpr int CsidlDesktop = 0x00;
constexpr int CsidlPersonal = 0x05;
constexpr int CsidlStartup = 0x07;
constexpr int CsidlCommonStartup = 0x18;
constexpr int CsidlAppData = 0x1a;
constexpr int CsidlWindows = 0x24;
constexpr int CsidlProgramFiles = 0x26;

// The folder's path, or the empty text for a number without a counterpart or a folder on no drive.
std::string GetSpecialFolder(int csidl);
std::string GetWindowsFolder();

} // namespace platform
