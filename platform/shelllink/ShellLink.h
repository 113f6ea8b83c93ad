#pragma once
// Shell links (.lnk files): the target path and the arguments a shortcut holds,
// read from the file's bytes as the desktop shell's shortcut object reports them.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace platform {

struct ShellLink {
    // Windows-form path ("C:\dir\file.exe", UTF-8); empty when the link points at
    // something that is not a file-system object (a control-panel item, say).
    std::string TargetPath;
    std::string Arguments;
};

// nullopt when the bytes are not a shell link at all.
std::optional<ShellLink> ParseShellLink(std::span<const std::uint8_t> bytes);
// The same over a file's bytes held as text, one character per byte.
std::optional<ShellLink> ParseShellLink(std::string_view bytes);

} // namespace platform
