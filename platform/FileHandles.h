#pragma once
// Open files as numbered handles with Windows sharing rules: an open fails while another
// handle of the same file denies the access it asks for, or uses an access it denies.
#include "platform/FileSystem.h"
#include "platform/JudgedFile.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <system_error>
#include <type_traits>

namespace platform {

constexpr unsigned AccessRead = 1;
constexpr unsigned AccessWrite = 2;

// The FILE_SHARE_* bits.
constexpr unsigned ShareRead = 1;
constexpr unsigned ShareWrite = 2;
constexpr unsigned ShareDelete = 4;

enum class FileDisposition { OpenExisting, OpenAlways, CreateAlways };

// A positive handle, or 0 when the file cannot be opened: a missing file for OpenExisting, a
// folder or device, no access rights, a read-only file opened for writing, a sharing conflict,
// a path too long or on no drive, or no access asked at all.
std::int32_t OpenFileHandle(const std::string& winPath, unsigned access, FileDisposition disposition, unsigned share);

// Opens for reading the file a walk met. A regular file of a listing is opened once, relative
// to its folder and never through a link; a link, an entry of unknown type or a file named by
// its path goes the way OpenFileHandle goes. A listed entry that is no longer a regular file
// (a link, a folder, a FIFO or a device in its place) is refused as ChangedSinceListed.
std::int32_t OpenWalkedFileHandle(const WalkedFile& file, unsigned share);

// Refusals of the Windows rules, where Linux itself would have opened the file.
enum class OpenRefusal {
    NoAccessAsked = 1,
    NotARegularFile, // a device, a FIFO or a socket
    SharingViolation,
    MarkedReadOnly,
};
std::error_code make_error_code(OpenRefusal refusal);

// Why this thread's last OpenFileHandle that gave 0 failed: a system error (no such file,
// permission denied, is a folder, file name too long, ...) or an OpenRefusal.
std::error_code LastOpenError();
bool CloseFileHandle(std::int32_t handle);
// The file's identity, size and times as they were when the handle was opened, before any
// byte was read through it.
std::optional<FileStamp> FileHandleStamp(std::int32_t handle);
std::optional<std::int64_t> FileHandleSize(std::int32_t handle);
// True when the file open on the handle is no longer in the state it was opened in: its
// size, or the time of its last write or status change, moved since. A read that got fewer
// bytes than the size at open promised, with no error, is then the file changing, not the
// medium failing.
bool FileHandleChanged(std::int32_t handle);
// Reads from the 0-based offset until the buffer is full or the file ends; nullopt on failure.
// A read that breaks off gives the bytes it got, fewer than the file holds there.
std::optional<std::size_t> ReadFileHandle(std::int32_t handle, std::int64_t offset, std::span<std::uint8_t> into);
// Reads the file from the offset on, each call going on where the last one ended; the
// shape of a stream that ByteSearch reads.
std::function<std::optional<std::size_t>(std::span<std::uint8_t>)> SequentialReader(
    std::int32_t handle, std::int64_t offset = 0);
// Why this thread's last ReadFileHandle failed or broke off; empty after one that got every
// byte the file holds in its range.
std::error_code LastReadError();
// A fault seam for tests: a failing medium. The bytes at offsets for which the fault answers
// an error cannot be read; a read stops before the first of them and fails with its error.
// Returns the fault it replaces.
using ReadFault = std::function<std::error_code(std::int64_t offset)>;
ReadFault SetReadFault(ReadFault fault);
// The descriptor behind a handle, for platform code that maps the file; nullopt when no such handle is open.
std::optional<int> FileHandleDescriptor(std::int32_t handle);
[[nodiscard]] std::optional<std::size_t> WriteFileHandle(
    std::int32_t handle, std::int64_t offset, std::span<const std::uint8_t> from);

// False while a handle of the file is open without ShareDelete.
bool OpenHandlesAllowDelete(const std::filesystem::path& linuxPath);
bool OpenHandlesAllowDelete(const FileIdentity& file);

} // namespace platform

namespace std {
template <> struct is_error_code_enum<platform::OpenRefusal> : true_type {
};
} // namespace std
