#pragma once
// Strict conversions between UTF-8 and UTF-16 for texts that must come back exactly as
// they went: a byte sequence that is no UTF-8 character, or a lone surrogate, is an error.
#include <optional>
#include <string>
#include <string_view>

namespace platform {

std::optional<std::u16string> Utf8ToUtf16(std::string_view text);
std::optional<std::string> Utf16ToUtf8(std::u16string_view text);

// The same for names the file system holds, which may be any bytes: a byte that starts no
// UTF-8 character becomes the lone surrogate U+DC80 to U+DCFF, and comes back as that byte.
std::u16string BytesToUtf16(std::string_view bytes);
// nullopt for any other lone surrogate, and for units that no bytes give.
std::optional<std::string> Utf16ToBytes(std::u16string_view text);

} // namespace platform
