#pragma once
// Builds shell-link files byte by byte for the tests: a target as an item list
// and/or a link-info block, and the string data that follows.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace ovtest {

struct ShellLinkSpec {
    // "C:\dir\file.ext": written as computer, volume and file-entry items.
    std::optional<std::string> itemListPath;
    // Local base path and common path suffix of a link-info block.
    std::optional<std::string> infoBase;
    std::string infoSuffix;
    std::optional<std::string> arguments;
    std::optional<std::string> name;
    bool unicode = true;
    // Long names in the items' extension blocks (version 9) in place of short names only.
    bool longNames = true;
};

std::vector<std::uint8_t> buildShellLink(const ShellLinkSpec& fields);

} // namespace ovtest
