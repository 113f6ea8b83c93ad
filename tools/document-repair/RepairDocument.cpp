// The repair streams the document twice, to find the signature and to copy from it, so
// memory stays at one chunk whatever the document's size.
#include "tools/document-repair/RepairDocument.h"

#include "platform/PathSplit.h"
#include "platform/ScopedFileHandle.h"
#include "platform/StagedFile.h"
#include "platform/bytes/StreamSearch.h"

#include <vector>

namespace RepairDocument {

namespace {

    std::error_code ReadError() { return std::make_error_code(std::errc::io_error); }

    // The folder holding the output, in the form the path was given.
    std::string FolderOf(const std::string& path)
    {
        const auto split = platform::SplitAtLastSeparator(
            path, platform::PathSeparators::BackslashOrSlash, platform::PathRoot::Kept);
        return split ? std::string(split->folder) : std::string(".");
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
        if (!staged.sync() || staged.replaceEntry(output) != platform::StagedFile::Placed::Done) {
            result.error = staged.error();
            return result;
        }
        // In place, but until its folder is on the disk a power loss may take it back.
        result.error = platform::SyncFolder(FolderOf(output));
        if (!result.error)
            result.outcome = Outcome::Repaired;
        return result;
    }

} // namespace

Found FindSignature(std::int32_t handle, std::size_t chunk)
{
    const std::string_view needles[] = { std::string_view(reinterpret_cast<const char*>(Signature.data()), Signature.size()) };
    const auto hits = ByteSearch::FindFirstInStream(platform::SequentialReader(handle), needles, chunk);
    if (hits.readFailed)
        return { std::nullopt, ReadError() };
    if (!hits.first[0])
        return {};
    return { static_cast<std::int64_t>(*hits.first[0]), {} };
}

Result Repair(const std::string& path, std::size_t chunk)
{
    if (path.empty())
        return {};
    const platform::ScopedFileHandle file(
        platform::OpenFileHandle(path, platform::AccessRead, platform::FileDisposition::OpenExisting, platform::ShareRead));
    if (!file)
        return {};
    const auto found = FindSignature(file.get(), chunk);
    if (found.error)
        return { Outcome::ReadFailed, path + OutputSuffix, found.error };
    if (!found.offset)
        return {};
    return WriteFrom(file.get(), *found.offset, chunk, path + OutputSuffix);
}

} // namespace RepairDocument
