#pragma once
// The built-in entry-point signature table: each row's byte text and the name it gives.
#include <array>
#include <cstddef>
#include <string>

constexpr std::size_t EntryPointRowCount = 18;

struct EntryPointTable {
    std::array<std::string, EntryPointRowCount> EntryPointSignatures;
    std::array<std::string, EntryPointRowCount> EntryPointSignatureNames;
};
