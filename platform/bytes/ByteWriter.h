#pragma once
// Little-endian writes into a growing byte buffer: the counterpart of ByteView for the
// files this program writes (bitmaps) and for the test files built byte by byte.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace platform {

// Appends the low `bytes` bytes of the value, lowest first.
inline void PutLe(std::vector<std::uint8_t>& out, std::uint32_t value, std::size_t bytes)
{
    const std::size_t at = out.size();
    out.resize(at + bytes);
    for (std::size_t i = 0; i < bytes; ++i)
        out[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

// Appends the bytes as they are.
inline void PutBytes(std::vector<std::uint8_t>& out, std::span<const std::uint8_t> bytes)
{
    const std::size_t at = out.size();
    out.resize(at + bytes.size());
    std::copy(bytes.begin(), bytes.end(), out.begin() + static_cast<std::ptrdiff_t>(at));
}

inline void Put16(std::vector<std::uint8_t>& out, std::uint32_t value) { PutLe(out, value, 2); }
inline void Put32(std::vector<std::uint8_t>& out, std::uint32_t value) { PutLe(out, value, 4); }

// Overwrites `bytes` bytes at an offset the buffer already holds.
inline void SetLe(std::vector<std::uint8_t>& out, std::size_t at, std::uint32_t value, std::size_t bytes)
{
    for (std::size_t i = 0; i < bytes; ++i)
        out.at(at + i) = static_cast<std::uint8_t>(value >> (8 * i));
}

inline void Set16(std::vector<std::uint8_t>& out, std::size_t at, std::uint32_t value) { SetLe(out, at, value, 2); }
inline void Set32(std::vector<std::uint8_t>& out, std::size_t at, std::uint32_t value) { SetLe(out, at, value, 4); }

} // namespace platform
