#pragma once
// Every entry of a sandboxed folder with its bytes and attributes, and the folder's own
// attributes: two snapshots are equal when nothing visible changed.
#include "platform/Attributes.h"
#include "tests/support/SandboxDrive.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

namespace lockertest {

struct Entry {
    std::string bytes;
    std::uint32_t attributes;
    bool operator==(const Entry&) const = default;
};

struct FolderSnapshot {
    std::uint32_t folderAttributes;
    std::map<std::string, Entry> entries;
    bool operator==(const FolderSnapshot&) const = default;
};

inline std::string ReadAll(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return { std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>() };
}

inline FolderSnapshot Snapshot(const std::string& relative)
{
    const std::string folder = ovtest::SandboxDrive::win(relative);
    FolderSnapshot snapshot { platform::GetAttributes(folder), {} };
    for (const auto& entry : std::filesystem::directory_iterator(platform::DriveTable::current().toLinux(folder).value()))
        snapshot.entries[entry.path().filename().string()] = { ReadAll(entry.path()),
            platform::GetAttributes(folder + "\\" + entry.path().filename().string()) };
    return snapshot;
}

} // namespace lockertest
