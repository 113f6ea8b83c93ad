#pragma once
// Search of a short string inside bytes or text. The C library's memmem skips ahead by
// pairs of bytes; a search that stops at every occurrence of the needle's first byte is
// several times slower over ordinary text, where that byte is common.
#include <cstdint>
#include <cstring>
#include <optional>
#include <span>
#include <string_view>

namespace ByteSearch {

namespace detail {

    // Below this many bytes memmem's set-up costs more than looking for the needle's
    // first byte and comparing the rest there.
    constexpr std::size_t PlainSearchBelow = 256;

    // Offset of the first occurrence; both ranges are non-empty, as memmem's contract asks.
    inline std::optional<std::size_t> search(
        const void* haystack, std::size_t size, const void* needle, std::size_t length)
    {
        if (length > size)
            return std::nullopt;
        if (size < PlainSearchBelow) {
            const auto* bytes = static_cast<const unsigned char*>(haystack);
            const auto* first = static_cast<const unsigned char*>(needle);
            for (std::size_t at = 0; at + length <= size;) {
                const void* hit = std::memchr(bytes + at, *first, size - length + 1 - at);
                if (!hit)
                    return std::nullopt;
                at = static_cast<std::size_t>(static_cast<const unsigned char*>(hit) - bytes);
                if (std::memcmp(bytes + at, first, length) == 0)
                    return at;
                ++at;
            }
            return std::nullopt;
        }
        const void* found = ::memmem(haystack, size, needle, length);
        if (!found)
            return std::nullopt;
        return static_cast<std::size_t>(static_cast<const char*>(found) - static_cast<const char*>(haystack));
    }

} // namespace detail

// 0-based offset of the first occurrence of needle inside bytes; an empty needle is never found.
inline std::optional<std::size_t> Find(std::span<const std::uint8_t> bytes, std::span<const std::uint8_t> needle)
{
    if (needle.empty())
        return std::nullopt;
    return detail::search(bytes.data(), bytes.size(), needle.data(), needle.size());
}

// Like std::string_view::find: the offset of needle at or after from, or npos; an empty
// needle is found at from when from is inside the text.
inline std::size_t FindText(std::string_view text, std::string_view needle, std::size_t from = 0)
{
    if (from > text.size())
        return std::string_view::npos;
    if (needle.empty())
        return from;
    const auto found = detail::search(text.data() + from, text.size() - from, needle.data(), needle.size());
    return found ? from + *found : std::string_view::npos;
}

inline bool Contains(std::string_view text, std::string_view needle)
{
    return FindText(text, needle) != std::string_view::npos;
}

} // namespace ByteSearch
