#pragma once
// The kind of program a file is, as the shell's file information call answers it: the
// two signature letters of its image header in the low 16 bits ("MZ" a plain DOS
// program, "PE" or "NE" a Windows one) and, for a windowed program, the system version
// it expects in the high 16 bits. 0 for any other file.
#include "platform/bytes/ByteView.h"

#include <cstdint>
#include <string>

namespace platform {

constexpr std::uint32_t DosSignature = 0x5A4D; // "MZ"
constexpr std::uint32_t PeSignature = 0x4550; // "PE"
constexpr std::uint32_t NeSignature = 0x454E; // "NE"

// The bytes from the file's start; a header that lies beyond them counts as missing.
std::uint32_t ExeTypeOf(ByteView file);
std::uint32_t ExeTypeOf(const std::string& winPath);

} // namespace platform
