#pragma once
// Cuts a Windows-form path into its parts: 1 file name, 2 name without extension,
// 3 extension, 4 folder part, 5 drive, 6 holding folder, 7 first folder below the root,
// 8 holding folder and file name, 9 root and first folder, 10 the path itself.
#include <cstdint>
#include <string>

namespace basGetPath {

std::string GetPathPart(const std::string& path, std::int32_t part);

} // namespace basGetPath
