// The replaceable "show in file manager" call.
#include "platform/FileManager.h"

#include "platform/PathMapping.h"

#include <utility>

namespace platform {

namespace {

    FileManagerBackend& installedBackend()
    {
        // Built empty on first use, so until SetFileManagerBackend installs one, showing a file
        // does nothing.
        static FileManagerBackend backend;
        return backend;
    }

} // namespace

void ShowItemInFileManager(const std::string& winPath)
{
    const auto& backend = installedBackend();
    if (!backend)
        return;
    // A path with no Linux mapping is dropped without calling the backend.
    if (const auto path = LinuxPathOf(winPath))
        backend(*path);
}

FileManagerBackend SetFileManagerBackend(FileManagerBackend backend)
{
    // Gives back the backend it replaced.
    return std::exchange(installedBackend(), std::move(backend));
}

} // namespace platform
