// The replaceable "show in file manager" call.
#include "platform/FileManager.h"

#include "platform/PathMapping.h"

namespace platform {

namespace {

    std::function<void(const std::filesystem::path&)>& installedBackend()
    {
        static std::function<void(const std::filesystem::path&)> backend;
        return backend;
    }

} // namespace

void ShowItemInFileManager(const std::string& winPath)
{
    const auto& backend = installedBackend();
    if (!backend)
        return;
    if (const auto path = LinuxPathOf(winPath))
        backend(*path);
}

void SetFileManagerBackend(std::function<void(const std::filesystem::path&)> backend)
{
    installedBackend() = std::move(backend);
}

} // namespace platform
