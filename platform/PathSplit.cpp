// A path cut at its last separator.
#include "platform/PathSplit.h"

namespace platform {

namespace {

    std::string_view separatorsOf(PathSeparators separators)
    {
        switch (separators) {
        case PathSeparators::Backslash:
            return "\\";
        case PathSeparators::BackslashOrSlash:
            return "\\/";
        case PathSeparators::Slash:
            break;
        }
        return "/";
    }

    // A leading separator, or the one after a drive letter of a Windows-form path.
    bool endsRoot(std::string_view path, std::size_t separator, PathSeparators separators)
    {
        return separator == 0 || (separators != PathSeparators::Slash && separator == 2 && path[1] == ':');
    }

} // namespace

std::optional<PathSplit> SplitAtLastSeparator(std::string_view path, PathSeparators separators, PathRoot root)
{
    const std::size_t separator = path.find_last_of(separatorsOf(separators));
    if (separator == std::string_view::npos)
        return std::nullopt;
    const bool keep = root == PathRoot::Kept && endsRoot(path, separator, separators);
    return PathSplit { path.substr(0, keep ? separator + 1 : separator), path.substr(separator + 1), separator };
}

} // namespace platform
