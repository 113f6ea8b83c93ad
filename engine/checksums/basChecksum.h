#pragma once
// File checksums: the sampled checksum and the power checksum by which the signature
// list names files, both read through a handle the caller opened and keeps open.
#include <cstdint>
#include <string>

namespace basChecksum {

// Up to 30 bytes sampled every tenth byte of a 300-byte window, written in hex and
// reversed; empty for an empty file. The path is not read; the handle is.
std::string SampleChecksum(const std::string& path, std::int32_t handle);
// Two rounded sums of the bytes raised to the power 2.2 over the first 400 bytes,
// written in hex one after the other; empty for an empty file.
std::string PowerChecksum(const std::string& path, std::int32_t handle);
// The sampled checksum of the whole file read as text.
std::string TextSampleChecksum(const std::string& path);

} // namespace basChecksum
