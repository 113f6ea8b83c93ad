#pragma once
// Windows-1252, the code page in which this program holds texts and file contents one
// character per byte. The five bytes the code page leaves unassigned stand for the C1
// controls of the same value, so that every byte has a character and back.
#include <cstdint>
#include <optional>

namespace platform {

char16_t Cp1252ToUnicode(std::uint8_t byte);
// nullopt for a character the code page does not hold.
std::optional<std::uint8_t> UnicodeToCp1252(char16_t unit);

} // namespace platform
