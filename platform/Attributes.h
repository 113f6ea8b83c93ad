#pragma once
// DOS file attributes (hidden, system, read-only, archive) kept for Linux files: the FAT
// attribute call on FAT volumes, the user.DOSATTRIB extended attribute elsewhere.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace platform {

constexpr std::uint32_t AttributeReadOnly = 0x01;
constexpr std::uint32_t AttributeHidden = 0x02;
constexpr std::uint32_t AttributeSystem = 0x04;
constexpr std::uint32_t AttributeDirectory = 0x10;
constexpr std::uint32_t AttributeArchive = 0x20;
constexpr std::uint32_t AttributeNormal = 0x80;
// What the Windows call returns for a path that does not exist.
constexpr std::uint32_t InvalidAttributes = 0xFFFFFFFF;

std::uint32_t GetAttributes(const std::string& winPath);
// Read-only also clears every write bit; clearing it gives the owner write access back.
// 0 (or AttributeNormal alone) clears every attribute.
[[nodiscard]] bool SetAttributes(const std::string& winPath, std::uint32_t attributes);

// The same on a path already mapped, for the other calls of this layer.
std::optional<std::uint32_t> AttributesOfLinuxPath(const std::filesystem::path& path);
[[nodiscard]] bool SetAttributesOfLinuxPath(const std::filesystem::path& path, std::uint32_t attributes);

} // namespace platform
