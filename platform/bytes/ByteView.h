#pragma once
// Bounds-checked view over bytes that came from outside: every read says whether
// the bytes were there instead of reading past the end.
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace platform {

class ByteView {
public:
    ByteView() = default;
    explicit ByteView(std::span<const std::uint8_t> bytes)
        : m_bytes(bytes)
    {
    }

    std::size_t size() const { return m_bytes.size(); }
    std::span<const std::uint8_t> bytes() const { return m_bytes; }

    bool holds(std::size_t offset, std::size_t length) const
    {
        return offset <= m_bytes.size() && length <= m_bytes.size() - offset;
    }

    template <std::unsigned_integral T> std::optional<T> le(std::size_t offset) const
    {
        if (!holds(offset, sizeof(T)))
            return std::nullopt;
        T value = 0;
        for (std::size_t i = 0; i < sizeof(T); ++i)
            value |= static_cast<T>(static_cast<T>(m_bytes[offset + i]) << (8 * i));
        return value;
    }

    std::optional<ByteView> sub(std::size_t offset, std::size_t length) const
    {
        if (!holds(offset, length))
            return std::nullopt;
        return ByteView(m_bytes.subspan(offset, length));
    }

    // From the offset to the end; empty when the offset lies past the end.
    ByteView from(std::size_t offset) const
    {
        return offset <= m_bytes.size() ? ByteView(m_bytes.subspan(offset)) : ByteView();
    }

    // Bytes up to the first NUL (or the end), one character per byte.
    std::string cString(std::size_t offset) const;
    // UTF-16LE code units up to the first NUL (or the end) as UTF-8.
    std::string cString16(std::size_t offset) const;
    // Exactly count UTF-16LE code units as UTF-8; nullopt when they are not all there.
    std::optional<std::string> utf16(std::size_t offset, std::size_t count) const;

private:
    std::span<const std::uint8_t> m_bytes;
};

// Appends one Unicode code point as UTF-8.
void appendUtf8(std::string& out, char32_t codePoint);
// Windows-1252 bytes as UTF-8 (ASCII stays as it is).
std::string ansiToUtf8(const std::string& ansi);

} // namespace platform
