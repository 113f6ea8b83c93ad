// A file's shell icon drawn onto a picture.
#include "engine/icons/basIconRet.h"

#include "platform/icons/ShellIcons.h"

namespace basIconRet {

void DrawFileIcon(const std::string& path, platform::IconCanvas& box, int size)
{
    box.clear();
    DrawShellIcon(path, box, size);
}

void DrawShellIcon(const std::string& path, platform::IconCanvas& box, int size)
{
    if (size != 16 && size != 32)
        return;
    if (const auto icon = platform::ShellFileIcon(path, size))
        box.drawIcon(*icon, 0, 0);
}

} // namespace basIconRet
