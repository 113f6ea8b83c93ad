// Writing and removing the files this program owns in the desktop folders.
#include "platform/desktop/OwnedFile.h"

#include "platform/StagedFile.h"

#include <fstream>
#include <string>

namespace platform::OwnedFile {

namespace {

    // Our files are small; a marker further in would not be ours.
    constexpr std::streamsize MaxLookedAt = 64 * 1024;

    bool hasMarkerLine(std::string_view text)
    {
        // The text is split on '\n'. A line matches only when it equals the marker exactly, on its
        // own or after "# ", so a trailing "\r" or spaces break the match.
        while (!text.empty()) {
            const auto end = text.find('\n');
            std::string_view line = text.substr(0, end);
            if (line.starts_with("# "))
                line.remove_prefix(2);
            if (line == Marker)
                return true;
            text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        }
        return false;
    }

}

Owner OwnerOf(const std::filesystem::path& file)
{
    std::error_code ec;
    // symlink_status does not follow links, so a dangling link exists and comes out as Someone.
    if (!std::filesystem::exists(std::filesystem::symlink_status(file, ec)))
        return Owner::Nobody;
    // A link, even one to our own file, or a folder is Someone, so it is never replaced or
    // removed.
    if (!std::filesystem::is_regular_file(std::filesystem::symlink_status(file, ec)))
        return Owner::Someone;
    std::ifstream in(file, std::ios::binary);
    // At most MaxLookedAt bytes are read, and gcount trims to what arrived. An unreadable file
    // gives empty text and so counts as Someone.
    std::string text(static_cast<std::size_t>(MaxLookedAt), '\0');
    in.read(text.data(), MaxLookedAt);
    text.resize(static_cast<std::size_t>(in.gcount()));
    return hasMarkerLine(text) ? Owner::Us : Owner::Someone;
}

bool Write(const std::filesystem::path& file, std::string_view bytes, std::filesystem::perms mode)
{
    // Nobody and Us both go ahead. Errors from create_directories are ignored, because ReplaceFile
    // then fails and reports it.
    if (OwnerOf(file) == Owner::Someone)
        return false;
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    // ReplaceFile's result is negated, so it is taken as an error indication.
    return !ReplaceFile(file, bytes, mode);
}

bool Remove(const std::filesystem::path& file)
{
    // Nobody and Someone both mean nothing of ours is left.
    if (OwnerOf(file) != Owner::Us)
        return true;
    std::error_code ec;
    // remove returns false when it deleted nothing, for example when the file vanished after the
    // check.
    return std::filesystem::remove(file, ec) && !ec;
}

} // namespace platform::OwnedFile
