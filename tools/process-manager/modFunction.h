#pragma once
// Two byte tests of program files: packed by the UPX packer (its two section names one
// 40-byte section header apart), or built on the forms runtime (its "MSVB" marker after
// the file's first bytes). Files are searched as a stream, never read whole; a file that
// cannot be read is not matched.
#include "platform/Processes.h"

#include <cstddef>
#include <string>

namespace modFunction {

constexpr std::size_t DefaultChunk = 1 << 16;

bool IsUpxFile(const std::string& path, std::size_t chunk = DefaultChunk);
bool IsVbFile(const std::string& path, std::size_t chunk = DefaultChunk);
// The same tests of the file a listed process runs, read through the process itself.
bool IsUpxProcess(const platform::ProcessEntry& process, std::size_t chunk = DefaultChunk);
bool IsVbProcess(const platform::ProcessEntry& process, std::size_t chunk = DefaultChunk);

} // namespace modFunction
