#pragma once
// Windows-form path of a file under the temporary folder, on the default drive C:
// that maps to the Linux root.
#include <filesystem>
#include <string>

namespace sigtest {

inline std::string windowsPath(const std::filesystem::path& linuxPath)
{
    std::string path = "C:" + linuxPath.string();
    for (char& c : path)
        if (c == '/')
            c = '\\';
    return path;
}

} // namespace sigtest
