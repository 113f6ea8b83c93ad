#pragma once
// Settings files of sections and "key=value" lines, read and changed the way the
// system's own profile calls do: names compared without regard to case, the first
// section and key of a name win, blanks around names and values dropped, one pair of
// quotes around a value taken off. A change rewrites only the line it concerns.
#include <optional>
#include <string>
#include <string_view>

namespace platform::ProfileText {

// The value of the key in the section; nullopt when there is none.
std::optional<std::string> Value(std::string_view text, std::string_view section, std::string_view key);

// The text with the key's value set: its line rewritten, else a line added at the end
// of the section, else the section added at the end. nullopt for a name or value that
// would not read back (a line end in any of them, "]" in the section, "=" in the key,
// or a blank name).
std::optional<std::string> WithValue(
    std::string_view text, std::string_view section, std::string_view key, std::string_view value);

} // namespace platform::ProfileText
