#pragma once
// Icon check: recognises program images by the checksum of their first icon drawn
// on a small white picture. Answers -1 for a suspect icon, 0 otherwise.
#include "engine/icons/IconState.h"
#include "platform/icons/IconCanvas.h"

#include <cstdint>
#include <string>

namespace basIcon {

// The name of the working file the drawn icon is saved in for its checksum; it is
// deleted after every check.
inline constexpr const char* IconWorkingName = "ico.tmp";

void InitIconChecksums(IconState& state);
std::int16_t IsIconChecksum(const IconState& state, const std::string& checksum);
// The power checksum of a file; "00" when it cannot be opened.
std::string FileChecksum(IconState& state, const std::string& path);
// box is the 17×17 hidden picture the icon is drawn on. Every failure gives 0, except a
// working file that cannot be written or read back: that throws WorkingFileError.
std::int16_t CheckFileIcon(IconState& state, const std::string& path, platform::IconCanvas& box);
// Only program images (isExecutableImage -1, the header test's flag) are looked at, read
// through the verdict's handle, which stays open.
std::int16_t CheckIcon(IconState& state, std::int16_t isExecutableImage, const std::string& path, std::int32_t handle,
    platform::IconCanvas& box);

} // namespace basIcon
