// Icon services on Linux: program files are mapped and their icon resources read
// directly; other file types come from the installed provider.
#include "platform/icons/ShellIcons.h"

#include "platform/FileHandles.h"
#include "platform/PathMapping.h"
#include "platform/icons/IconResourceReader.h"

#include <fstream>
#include <sys/mman.h>
#include <vector>

namespace platform {

namespace {

    FileIconProvider& installedProvider()
    {
        static FileIconProvider provider;
        return provider;
    }

    // A program file's bytes, through a handle open for reading: read into memory when
    // small (the handle already holds the first kilobytes), mapped when large. Mapping and
    // unmapping costs more than reading the few kilobytes of a typical program.
    class ProgramBytes {
    public:
        explicit ProgramBytes(std::int32_t handle)
        {
            const auto size = FileHandleSize(handle);
            const auto fd = FileHandleDescriptor(handle);
            if (!size || !fd || *size <= 0)
                return;
            if (*size <= ReadLimit) {
                m_read.resize(static_cast<std::size_t>(*size));
                m_read.resize(ReadFileHandle(handle, 0, m_read).value_or(0));
            } else if (void* at = ::mmap(nullptr, static_cast<std::size_t>(*size), PROT_READ, MAP_PRIVATE, *fd, 0);
                       at != MAP_FAILED) {
                m_mapped = static_cast<const std::uint8_t*>(at);
                m_size = static_cast<std::size_t>(*size);
            }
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
        static constexpr std::int64_t ReadLimit = 1024 * 1024;

        std::vector<std::uint8_t> m_read;
        const std::uint8_t* m_mapped = nullptr;
        std::size_t m_size = 0;
    };

} // namespace

std::optional<IconImage> ExtractFirstIcon(std::int32_t handle, std::initializer_list<int> sizes)
{
    const ProgramBytes file(handle);
    for (const int size : sizes) {
        if (auto icon = ReadFirstIcon(file.bytes(), size))
            return icon;
    }
    return std::nullopt;
}

std::optional<IconImage> ExtractFirstIcon(const std::string& winPath, int size)
{
    const auto handle
        = OpenFileHandle(winPath, AccessRead, FileDisposition::OpenExisting, ShareRead | ShareWrite | ShareDelete);
    if (handle <= 0)
        return std::nullopt;
    auto icon = ExtractFirstIcon(handle, { size });
    CloseFileHandle(handle);
    return icon;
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
