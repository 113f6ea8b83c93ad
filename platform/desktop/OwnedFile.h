#pragma once
// Files that this program puts into the user's desktop folders carry a marker line, so
// that it only ever replaces or removes its own: a file without the marker is the
// user's and is left exactly as it is.
#include <filesystem>
#include <string_view>

namespace platform::OwnedFile {

// As a key of a desktop entry; scripts carry it after "# ".
constexpr std::string_view Marker = "X-Orvalis-Generated=true";

enum class Owner { Nobody, Us, Someone };

// Nobody when nothing is at the path (a dangling link counts as something).
Owner OwnerOf(const std::filesystem::path& file);
// Writes the file, making its folders, unless someone else's file is there; false then
// and on any failure.
[[nodiscard]] bool Write(const std::filesystem::path& file, std::string_view bytes, std::filesystem::perms mode);
// Removes our file; true when none of ours is left (someone else's stays).
[[nodiscard]] bool Remove(const std::filesystem::path& file);

} // namespace platform::OwnedFile
