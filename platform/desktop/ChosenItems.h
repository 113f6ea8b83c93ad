#pragma once
// What a file manager hands its action for each chosen file or folder, read back as an
// absolute local path.
#include <optional>
#include <string>
#include <string_view>

namespace platform::ChosenItems {

// The path of a "file://" URI whose host is empty or "localhost", its %XX escapes
// decoded; nothing for another URI, a bad escape or a path that is not absolute.
std::optional<std::string> PathOfFileUri(std::string_view uri);
// An absolute path as it is, a file URI as its path, anything else that is no URI
// ("scheme://...") as a name relative to the working folder; nothing for an empty
// argument or a URI that names no local file.
std::optional<std::string> AbsolutePath(std::string_view argument, std::string_view workingFolder);

} // namespace platform::ChosenItems
