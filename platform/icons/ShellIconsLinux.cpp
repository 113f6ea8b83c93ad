// Icon services on Linux: the icon resources of program files are read directly;
// other file types come from the installed provider.
#include "platform/icons/ShellIcons.h"

#include "platform/FileHandles.h"
#include "platform/PathMapping.h"
#include "platform/bytes/UninitialisedAllocator.h"
#include "platform/icons/IconResourceReader.h"

#include <cerrno>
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

    // A program file's bytes, read through a handle as the icon reader asks for them:
    // the headers and the resource data are a small part of most programs. Reads are
    // whole pages, so the many small reads of one resource directory cost one. A range
    // too large to read at once (only a malformed file asks for one) comes from a
    // mapping of the whole file instead.
    class HandleProgramBytes final : public ProgramBytes {
    public:
        explicit HandleProgramBytes(std::int32_t handle)
            : m_handle(handle)
        {
            const auto size = FileHandleSize(handle);
            m_size = size && *size > 0 ? static_cast<std::size_t>(*size) : 0;
        }
        ~HandleProgramBytes() override
        {
            if (m_mapped)
                ::munmap(const_cast<std::uint8_t*>(m_mapped), m_size);
        }
        HandleProgramBytes(const HandleProgramBytes&) = delete;
        HandleProgramBytes& operator=(const HandleProgramBytes&) = delete;

        std::optional<ByteView> view(std::size_t offset, std::size_t length) override
        {
            if (offset > m_size || length > m_size - offset)
                return std::nullopt;
            for (const Run& run : m_runs) {
                if (offset >= run.start && offset - run.start <= run.bytes.size()
                    && length <= run.bytes.size() - (offset - run.start))
                    return ByteView(std::span(run.bytes).subspan(offset - run.start, length));
            }
            const std::size_t start = offset / PageSize * PageSize;
            const std::size_t end = std::min(m_size, (offset + length + PageSize - 1) / PageSize * PageSize);
            if (end - start > ReadLimit)
                return mapped(offset, length);
            Run run { start, PageRun(end - start) };
            run.bytes.resize(ReadFileHandle(m_handle, static_cast<std::int64_t>(start), run.bytes).value_or(0));
            if (run.bytes.size() < offset + length - start)
                return std::nullopt; // the file shrank since it was opened
            m_runs.push_back(std::move(run));
            return ByteView(std::span(m_runs.back().bytes).subspan(offset - start, length));
        }

    private:
        static constexpr std::size_t PageSize = 4096;
        static constexpr std::size_t ReadLimit = 1024 * 1024;

        // Filled by the read that follows its sizing, so never cleared first.
        using PageRun = std::vector<std::uint8_t, UninitialisedAllocator<std::uint8_t>>;
        struct Run {
            std::size_t start;
            PageRun bytes;
        };

        std::optional<ByteView> mapped(std::size_t offset, std::size_t length)
        {
            if (!m_mapped) {
                const auto fd = FileHandleDescriptor(m_handle);
                void* at = fd ? ::mmap(nullptr, m_size, PROT_READ, MAP_PRIVATE, *fd, 0) : MAP_FAILED;
                if (at == MAP_FAILED)
                    return std::nullopt;
                m_mapped = static_cast<const std::uint8_t*>(at);
            }
            return ByteView(std::span(m_mapped + offset, length));
        }

        std::int32_t m_handle;
        std::size_t m_size = 0;
        // Each run's bytes stay where they are while views of them are in use.
        std::vector<Run> m_runs;
        const std::uint8_t* m_mapped = nullptr;
    };

} // namespace

std::optional<IconImage> ExtractFirstIcon(std::int32_t handle, std::initializer_list<int> sizes)
{
    HandleProgramBytes file(handle);
    for (const int size : sizes) {
        if (auto icon = ReadFirstIcon(file, size))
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

std::error_code SavePicture(const IconCanvas& canvas, const std::string& winPath)
{
    const auto path = LinuxPathOf(winPath);
    if (!path)
        return RefusalOf(winPath);
    const auto bytes = canvas.bitmapFile();
    errno = 0;
    std::ofstream out(*path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (out.flush())
        return {};
    return std::error_code(errno ? errno : EIO, std::generic_category());
}

} // namespace platform
