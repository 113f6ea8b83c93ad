#pragma once
// Path and text helpers of the engine: trailing backslash, special folders, the Windows
// folder, NUL-terminated buffers, elapsed-time texts and the stored letter case of a path.
#include <cstdint>
#include <string>

namespace basLain {

std::string AddBackslash(const std::string& path);
// The empty text when the folder is unknown.
std::string GetSpecialFolder(std::int32_t csidl);
std::string GetWindowsFolder();
// The text before its first NUL; the empty text when it holds none.
std::string TrimAtNull(const std::string& text);
// "mm:ss" of a number of seconds.
std::string FormatMinSec(std::int32_t seconds);
// "hh:mm:ss" of a number of milliseconds.
std::string FormatElapsed(std::int32_t milliseconds);
// The path with the names and letter case the file system stores.
std::string GetLongPath(const std::string& path);
// The shortcut's target path; with scriptFlag -1, a shortcut whose arguments start
// "//E:VBSCRIPT" gives the script those arguments name instead.
std::string GetShortcutTarget(const std::string& shortcutPath, std::int16_t scriptFlag);
// The script named after the first blank of a script host's arguments, taken as
// relative to the shortcut's folder unless it starts with a drive.
std::string ScriptArgumentTarget(const std::string& arguments, const std::string& shortcutPath);

} // namespace basLain
