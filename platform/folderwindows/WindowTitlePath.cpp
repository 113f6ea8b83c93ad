// Reading a folder path out of a window title.
#include "platform/folderwindows/WindowTitlePath.h"

#include <array>
#include <system_error>

namespace platform {

namespace {

    // Separators that file managers put between the path and their own name: hyphen,
    // en dash and em dash, each between blanks.
    constexpr std::array<std::string_view, 3> Separators = { " - ", " \xE2\x80\x93 ", " \xE2\x80\x94 " };

    bool isFolder(std::string_view text)
    {
        if (text.empty() || text.front() != '/' || text.find('\0') != std::string_view::npos)
            return false;
        std::error_code ec;
        return std::filesystem::is_directory(std::filesystem::path(text), ec);
    }

} // namespace

std::optional<std::filesystem::path> FolderInTitle(std::string_view title)
{
    if (title.empty() || title.front() != '/')
        return std::nullopt;
    if (isFolder(title))
        return std::filesystem::path(title);
    // Cut at each separator from the last one on, so the longest existing folder wins.
    std::string_view head = title;
    for (;;) {
        std::size_t cut = std::string_view::npos;
        for (const auto separator : Separators) {
            const auto at = head.rfind(separator);
            if (at != std::string_view::npos && (cut == std::string_view::npos || at > cut))
                cut = at;
        }
        if (cut == std::string_view::npos)
            return std::nullopt;
        head = head.substr(0, cut);
        if (isFolder(head))
            return std::filesystem::path(head);
    }
}

} // namespace platform
