// The repair streams the document twice, to find the signature and to copy from it, so
// memory stays at one chunk whatever the document's size.
#include "tools/document-repair/RepairDocument.h"

#include "platform/FileHandles.h"
#include "platform/StagedFile.h"
#include "platform/bytes/ByteSearch.h"

#include <vector>

namespace RepairDocument {

namespace {

    class OpenFile {
    public:
        explicit OpenFile(const std::string& path)
            : m_handle(path.empty()
                      ? 0
                      : platform::OpenFileHandle(path, platform::AccessRead, platform::FileDisposition::OpenExisting,
                            platform::ShareRead))
        {
        }
        ~OpenFile()
        {
            if (m_handle > 0)
                platform::CloseFileHandle(m_handle);
        }
        OpenFile(const OpenFile&) = delete;
        OpenFile& operator=(const OpenFile&) = delete;
        std::int32_t handle() const { return m_handle; }

    private:
        std::int32_t m_handle;
    };

    std::error_code ReadError() { return std::make_error_code(std::errc::io_error); }

    // The folder holding the output, in the form the path was given.
    std::string FolderOf(const std::string& path)
    {
        const auto cut = path.find_last_of("\\/");
        if (cut == std::string::npos)
            return ".";
        return path.substr(0, cut == 0 || (cut == 2 && path[1] == ':') ? cut + 1 : cut);
    }

    Result WriteFrom(std::int32_t handle, std::int64_t offset, std::size_t chunk, const std::string& output)
    {
        Result result { Outcome::WriteFailed, output, {} };
        platform::StagedFile staged(FolderOf(output), platform::StagedFile::Access::Default);
        std::vector<std::uint8_t> buffer(chunk);
        for (;;) {
            const auto read = platform::ReadFileHandle(handle, offset, buffer);
            if (!read) {
                result.outcome = Outcome::ReadFailed;
                result.error = ReadError();
                return result;
            }
            if (*read == 0)
                break;
            if (!staged.write(std::span(buffer).first(*read)))
                break;
            offset += static_cast<std::int64_t>(*read);
        }
        if (staged.sync() && staged.replaceEntry(output) == platform::StagedFile::Placed::Done) {
            platform::SyncFolder(FolderOf(output));
            result.outcome = Outcome::Repaired;
            return result;
        }
        result.error = staged.error();
        return result;
    }

} // namespace

Found FindSignature(std::int32_t handle, std::size_t chunk)
{
    constexpr std::size_t Overlap = Signature.size() - 1;
    std::vector<std::uint8_t> window(Overlap + chunk);
    std::size_t kept = 0; // bytes carried over from the end of the last chunk
    std::int64_t windowStart = 0; // file offset of window[0]
    for (;;) {
        const auto read = platform::ReadFileHandle(
            handle, windowStart + static_cast<std::int64_t>(kept), std::span(window).subspan(kept, chunk));
        if (!read)
            return { std::nullopt, ReadError() };
        const std::size_t filled = kept + *read;
        if (const auto at = ByteSearch::Find(std::span(window).first(filled), Signature))
            return { windowStart + static_cast<std::int64_t>(*at), {} };
        if (*read == 0)
            return {};
        kept = std::min(filled, Overlap);
        std::copy(window.begin() + static_cast<std::ptrdiff_t>(filled - kept),
            window.begin() + static_cast<std::ptrdiff_t>(filled), window.begin());
        windowStart += static_cast<std::int64_t>(filled - kept);
    }
}

Result Repair(const std::string& path, std::size_t chunk)
{
    const OpenFile file(path);
    if (file.handle() <= 0)
        return {};
    const auto found = FindSignature(file.handle(), chunk);
    if (found.error)
        return { Outcome::ReadFailed, path + OutputSuffix, found.error };
    if (!found.offset)
        return {};
    return WriteFrom(file.handle(), *found.offset, chunk, path + OutputSuffix);
}

} // namespace RepairDocument
