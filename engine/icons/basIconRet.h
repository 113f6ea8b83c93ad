#pragma once
// Draws a file's shell icon at the top left of a picture, as the process list shows it.
#include "platform/icons/IconCanvas.h"

#include <string>

namespace basIconRet {

// Clears the picture, then draws as DrawShellIcon does.
void DrawFileIcon(const std::string& path, platform::IconCanvas& box, int size);
// Draws the icon of size 16 or 32 over what the picture holds; any other size draws nothing.
void DrawShellIcon(const std::string& path, platform::IconCanvas& box, int size);

} // namespace basIconRet
