#pragma once
// The desktop's icon services: the first icon of a program file, a file's shell icon
// for lists, and saving a drawn picture as a bitmap file. Paths are Windows-form.
#include "platform/icons/IconCanvas.h"
#include "platform/icons/IconImage.h"

#include <filesystem>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <system_error>

namespace platform {

// The first icon of an executable image at size×size; nullopt when it has none.
std::optional<IconImage> ExtractFirstIcon(const std::string& winPath, int size);
// The same for a file open as a handle, at the first of the sizes that gives an icon;
// the file is read once for all of them.
std::optional<IconImage> ExtractFirstIcon(std::int32_t handle, std::initializer_list<int> sizes);

// The icon the desktop shows for a file: a program's own icon, else whatever the
// installed provider gives for the file's type (the program installs one drawn from
// its icon theme at start-up; until then such files get no icon).
std::optional<IconImage> ShellFileIcon(const std::string& winPath, int size);
using FileIconProvider = std::function<std::optional<IconImage>(const std::filesystem::path& linuxPath, int size)>;
void SetFileIconProvider(FileIconProvider provider);

// Writes the canvas as a bitmap file, replacing the file; the error when it cannot.
[[nodiscard]] std::error_code SavePicture(const IconCanvas& canvas, const std::string& winPath);

} // namespace platform
