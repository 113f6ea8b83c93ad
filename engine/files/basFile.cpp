// File helpers of the engine, all through one shared file access object.
#include "engine/files/basFile.h"

#include "engine/files/WorkingFileError.h"
#include "platform/Attributes.h"
#include "platform/FileHandles.h"
#include "platform/FileManager.h"
#include "platform/FileSystem.h"
#include "platform/PathSplit.h"
#include "platform/WorkingFolder.h"
#include "platform/bytes/AsciiCase.h"

#include <algorithm>
#include <cerrno>
#include <span>
#include <string_view>
#include <system_error>
#include <vector>

namespace basFile {

namespace {

    constexpr const char* TemporaryName = "TMP.TMP.$$";
    constexpr std::int16_t Yes = -1;
    constexpr std::int16_t No = 0;

    // Searched in place, letter case aside: the test runs several times for every scanned
    // file, and upper-cased copies of the path's tail and of the list cost more than the search.
    std::int16_t tailOccursIn(std::string_view path, std::string_view list, std::size_t tailLength)
    {
        const auto tail = path.size() <= tailLength ? path : path.substr(path.size() - tailLength);
        return AsciiCase::ContainsFolded(list, tail) ? Yes : No;
    }

} // namespace

classFile& SharedFile()
{
    static classFile file;
    return file;
}

std::int32_t OpenForRead(const std::string& path) { return SharedFile().VbOpenFile(path, 1, 4); }

std::int32_t OpenForRead(const platform::WalkedFile& file)
{
    return platform::OpenWalkedFileHandle(file, platform::ShareDelete | platform::ShareWrite | platform::ShareRead);
}

std::int32_t GetHandleFileSize(std::int32_t handle) { return SharedFile().VbFileLen(handle); }

void CloseFileHandle(std::int32_t handle) { SharedFile().VbCloseFile(handle); }

void ReadBytes(std::int32_t handle, std::int32_t start, std::int32_t length, ByteBuffer& out)
{
    SharedFile().VbReadFileB(handle, start, length, out);
}

void ReadBytes(std::int32_t handle, std::int32_t start, std::int32_t length, ScratchBytes& out)
{
    SharedFile().VbReadFileB(handle, start, length, out);
}

std::string ReadFileAsText(const std::string& path)
{
    const std::int32_t handle = SharedFile().VbOpenFile(path, 1, 4);
    if (handle == 0)
        return {};
    std::string text = ReadHandleAsText(handle);
    SharedFile().VbCloseFile(handle);
    return text;
}

std::string ReadHandleAsText(std::int32_t handle)
{
    std::string text;
    const std::int32_t size = SharedFile().VbFileLen(handle);
    if (size > 0 && size <= MaxTextFileBytes) {
        ByteBuffer bytes;
        SharedFile().VbReadFileB(handle, 1, size, bytes);
        text.assign(bytes.begin(), bytes.end());
    }
    return text;
}

void WriteBinary(const std::string& path, const std::string& text)
{
    const std::int32_t handle = SharedFile().VbOpenFile(path, 2, 4);
    if (handle == 0)
        throw std::system_error(platform::LastOpenError(), "cannot open " + path + " for writing");
    std::int32_t written = 0;
    if (!text.empty())
        written = SharedFile().VbWriteFileB(
            handle, 1, static_cast<std::int32_t>(text.size()), ByteBuffer(text.begin(), text.end()));
    const int writeError = errno;
    SharedFile().VbCloseFile(handle);
    if (static_cast<std::size_t>(std::max(written, 0)) != text.size())
        throw std::system_error(writeError ? writeError : EIO, std::generic_category(), "cannot write " + path);
}

void WriteViaTemp(const std::string& target, const std::string& text)
{
    // The copy behind the write is a working file of this process with a name of its own,
    // so it never takes the place of a file of the user's or of another scan's copy.
    const platform::WorkingFile temporary = platform::NewWorkingFile(TemporaryName);
    if (temporary.error)
        throw WorkingFileError(TemporaryName, temporary.error);
    try {
        WriteBinary(temporary.path, text);
    } catch (const std::system_error& error) {
        // The working file is this process's own: one left over harms no one.
        (void)ForceDelete(temporary.path);
        throw WorkingFileError(temporary.path, error.code());
    }
    CopyFileOver(temporary.path, target, Yes);
    // A failed copy keeps its source; the temporary file goes all the same, as far as it can.
    (void)ForceDelete(temporary.path);
}

void CopyFileOver(const std::string& source, const std::string& target, std::int16_t deleteSource)
{
    // The source goes only once its copy exists, so a failed copy loses nothing.
    if (platform::CopyFile(source, target, false) && deleteSource == Yes)
        (void)ForceDelete(source);
}

// The attributes stand in the way of later steps only; those steps report their own failures.
void ClearAttributes(const std::string& path) { (void)platform::SetAttributes(path, 0); }

std::int16_t ForceDelete(const std::string& path)
{
    const auto file = platform::IdentityOf(path);
    ClearAttributes(path);
    bool deleted = platform::DeleteFile(path);
    if (!deleted)
        deleted = platform::DeleteFile("\\\\.\\" + path);
    // Gone means that file is gone: a file whose name differs only in letter case may
    // answer to the same path afterwards.
    return (deleted && (FileExists(path) != Yes || platform::IdentityOf(path) != file)) ? Yes : No;
}

std::int16_t FileExists(const std::string& path)
{
    return (platform::PathExists(path) && !platform::IsDirectory(path)) ? Yes : No;
}

std::int16_t PathExists(const std::string& path)
{
    return (FileExists(path) == Yes || platform::IsDirectory(path)) ? Yes : No;
}

std::int16_t MatchExtension(std::string_view path, std::string_view list) { return tailOccursIn(path, list, 3); }

std::int16_t MatchExtension4(std::string_view path, std::string_view list) { return tailOccursIn(path, list, 4); }

void ShowInExplorer(const std::string& path) { platform::ShowItemInFileManager(path); }

std::int16_t WriteBytesAt(const std::string& path, std::int32_t start, const ByteBuffer& buffer)
{
    const std::int32_t handle = SharedFile().VbOpenFile(path, 3, 4);
    if (handle == 0)
        return No;
    const auto length = static_cast<std::int32_t>(std::min<std::size_t>(buffer.size(), INT32_MAX));
    const std::int32_t written = SharedFile().VbWriteFileB(handle, start, length, buffer);
    SharedFile().VbCloseFile(handle);
    // A write that did not take every byte is a failure, not a success.
    return (written > 0 && written == length) ? Yes : No;
}

std::int16_t OpenAndHold(FileState& state, const std::string& path)
{
    const std::int32_t handle = SharedFile().VbOpenFile(path, 1, 2);
    if (handle == 0)
        return No;
    state.HeldHandles.push_back(handle);
    return Yes;
}

void CloseHeldFiles(FileState& state)
{
    // Emptying the table keeps a later call from closing numbers that now belong to other files.
    for (const auto handle : state.HeldHandles)
        SharedFile().VbCloseFile(handle);
    state.HeldHandles.clear();
}

std::int32_t FileSizeOf(const std::string& path)
{
    const std::int32_t handle = SharedFile().VbOpenFile(path, 1, 4);
    if (handle == 0)
        return -1;
    const std::int32_t size = SharedFile().VbFileLen(handle);
    SharedFile().VbCloseFile(handle);
    return size;
}

// A folder that could not be made fails the first write into it, which says so.
void CreateFolder(const std::string& path) { (void)platform::CreateFolder(path); }

std::string FileNameOf(const std::string& path)
{
    const auto split = platform::SplitAtLastSeparator(path, platform::PathSeparators::Backslash, platform::PathRoot::Dropped);
    return split ? std::string(split->name) : path;
}

std::string ParentPathOf(const std::string& path)
{
    const auto split = platform::SplitAtLastSeparator(path, platform::PathSeparators::Backslash, platform::PathRoot::Dropped);
    return split ? std::string(split->folder) : std::string();
}

std::int32_t OpenFileForRead(const std::string& path) { return OpenForRead(path); }

std::string ReadWholeFile(const std::string& path)
{
    const std::int32_t handle = OpenFileForRead(path);
    if (handle == 0)
        return {};
    std::string text;
    if (const auto size = platform::FileHandleSize(handle); size && *size > 0) {
        text.resize(static_cast<std::size_t>(*size));
        const auto read = platform::ReadFileHandle(
            handle, 0, std::span(reinterpret_cast<std::uint8_t*>(text.data()), text.size()));
        // A read that fails or breaks off gives nothing rather than a part taken for the
        // whole; a file that shrank meanwhile gives what it still holds.
        if (!read || platform::LastReadError())
            text.clear();
        else
            text.resize(*read);
    }
    CloseFileHandle(handle);
    return text;
}

} // namespace basFile
