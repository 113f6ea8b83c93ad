#pragma once
// A path cut at its last separator into the folder that holds the entry and the entry's
// name: the one place that knows which characters separate names and what a root is.
#include <cstddef>
#include <optional>
#include <string_view>

namespace platform {

enum class PathSeparators {
    Backslash, // a Windows-form path as the engine writes it
    BackslashOrSlash, // a Windows-form path as a user may type it
    Slash, // a Linux path, whose names may hold backslashes
};

enum class PathRoot {
    Dropped, // the folder is all before the separator: "C:\a" gives "C:", "\a" gives ""
    Kept, // a root keeps its separator: "C:\a" gives "C:\", "\a" gives "\", "/a" gives "/"
};

struct PathSplit {
    std::string_view folder;
    std::string_view name;
    std::size_t separator; // its place in the path
};

// Nothing when the path holds no separator. The parts view the path given.
std::optional<PathSplit> SplitAtLastSeparator(std::string_view path, PathSeparators separators, PathRoot root);

} // namespace platform
