#pragma once
// Folder helpers of the locker's module: existence, the attributes a customised folder
// carries, and single values of settings files such as Desktop.ini.
#include <cstdint>
#include <string>

namespace modChangeFolderIco {

bool FolderExists(const std::string& path);
// Read-only on a folder marks it as customised; its files stay writable.
bool SetFolderReadOnly(const std::string& path);
// Errors are ignored.
void SetSystemHidden(const std::string& path);
// -1 when the value was written, 0 when it could not be.
std::int16_t WriteIniValue(
    const std::string& section, const std::string& key, const std::string& value, const std::string& file);
// The value, cut to 254 characters; empty when the file or key is missing.
std::string ReadIniValue(const std::string& section, const std::string& key, const std::string& file);
// A folder with System, with or without Hidden, Read-only and Archive, and no other attribute.
bool IsLockedByAttributes(const std::string& path);
// False for a blank path; else whether a file or folder is at the path.
bool PathExistsByDir(const std::string& path);

} // namespace modChangeFolderIco
