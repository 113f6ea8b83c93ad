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
#include <vector>

namespace platform {

namespace {

    FileIconProvider& installedProvider()
    {
        static FileIconProvider provider;
        return provider;
    }

    // A read-only mapping of a whole regular file, unmapped when it goes away.
    // A program file's bytes: read into memory when small, mapped when large. Mapping
    // and unmapping costs more than reading the few kilobytes of a typical program.
    class ProgramBytes {
    public:
        explicit ProgramBytes(const std::filesystem::path& path)
        {
            const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
            if (fd < 0)
                return;
            struct stat info { };
            if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size > 0) {
                const auto size = static_cast<std::size_t>(info.st_size);
                if (size <= ReadLimit)
                    readWhole(fd, size);
                else if (void* at = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0); at != MAP_FAILED) {
                    m_mapped = static_cast<const std::uint8_t*>(at);
                    m_size = size;
                }
            }
            ::close(fd);
        }
        ~ProgramBytes()
        {
            if (m_mapped)
                ::munmap(const_cast<std::uint8_t*>(m_mapped), m_size);
        }
        ProgramBytes(const ProgramBytes&) = delete;
        ProgramBytes& operator=(const ProgramBytes&) = delete;

        std::span<const std::uint8_t> bytes() const
        {
            return m_mapped ? std::span<const std::uint8_t>(m_mapped, m_size) : std::span<const std::uint8_t>(m_read);
        }

    private:
        static constexpr std::size_t ReadLimit = 1024 * 1024;

        void readWhole(int fd, std::size_t size)
        {
            m_read.resize(size);
            std::size_t done = 0;
            while (done < size) {
                const auto got = ::pread(fd, m_read.data() + done, size - done, static_cast<off_t>(done));
                if (got <= 0)
                    break;
                done += static_cast<std::size_t>(got);
            }
            m_read.resize(done);
        }

        std::vector<std::uint8_t> m_read;
        const std::uint8_t* m_mapped = nullptr;
        std::size_t m_size = 0;
    };

} // namespace

std::optional<IconImage> ExtractFirstIcon(const std::string& winPath, int size)
{
    const auto path = LinuxPathOf(winPath);
    if (!path)
        return std::nullopt;
    const ProgramBytes file(*path);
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
