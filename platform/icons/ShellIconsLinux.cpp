// Icon services on Linux: program files are mapped and their icon resources read
// directly; other file types come from the installed provider.
#include "platform/icons/ShellIcons.h"

#include "platform/PathMapping.h"
#include "platform/icons/IconResourceReader.h"

#include <fcntl.h>
#include <fstream>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

    FileIconProvider& installedProvider()
    {
        static FileIconProvider provider;
        return provider;
    }

    // A read-only mapping of a whole regular file, unmapped when it goes away.
    class MappedFile {
    public:
        explicit MappedFile(const std::filesystem::path& path)
        {
            const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
            if (fd < 0)
                return;
            struct stat info { };
            if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size > 0) {
                void* at = ::mmap(nullptr, static_cast<std::size_t>(info.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
                if (at != MAP_FAILED) {
                    m_data = static_cast<const std::uint8_t*>(at);
                    m_size = static_cast<std::size_t>(info.st_size);
                }
            }
            ::close(fd);
        }
        ~MappedFile()
        {
            if (m_data)
                ::munmap(const_cast<std::uint8_t*>(m_data), m_size);
        }
        MappedFile(const MappedFile&) = delete;
        MappedFile& operator=(const MappedFile&) = delete;

        std::span<const std::uint8_t> bytes() const { return { m_data, m_size }; }

    private:
        const std::uint8_t* m_data = nullptr;
        std::size_t m_size = 0;
    };

} // namespace

std::optional<IconImage> ExtractFirstIcon(const std::string& winPath, int size)
{
    const auto path = LinuxPathOf(winPath);
    if (!path)
        return std::nullopt;
    const MappedFile file(*path);
    return ReadFirstIcon(file.bytes(), size);
}

std::optional<IconImage> ShellFileIcon(const std::string& winPath, int size)
{
    if (auto icon = ExtractFirstIcon(winPath, size))
        return icon;
    const auto path = LinuxPathOf(winPath);
    if (!path || !installedProvider())
        return std::nullopt;
    return installedProvider()(*path, size);
}

void SetFileIconProvider(FileIconProvider provider) { installedProvider() = std::move(provider); }

bool SavePicture(const IconCanvas& canvas, const std::string& winPath)
{
    const auto path = LinuxPathOf(winPath);
    if (!path)
        return false;
    const auto bytes = canvas.bitmapFile();
    std::ofstream out(*path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out.flush());
}

} // namespace platform
