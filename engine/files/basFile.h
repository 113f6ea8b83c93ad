#pragma once
// File helpers of the engine: reading, writing through a temporary file, copying,
// forced deletes, existence and extension tests, showing a file in the file manager.
// Paths are Windows-form paths ("C:\dir\file.exe"); flags are -1 for yes, 0 for no.
#include "engine/files/FileState.h"
#include "engine/files/classFile.h"
#include "platform/FileSystem.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace basFile {

classFile& SharedFile();

std::int32_t OpenForRead(const std::string& path);
// The same for a file a walk met, shared as OpenForRead shares it.
std::int32_t OpenForRead(const platform::WalkedFile& file);
std::int32_t GetHandleFileSize(std::int32_t handle);
void CloseFileHandle(std::int32_t handle);
// The caller judges the read by the buffer's length: empty after any failure.
void ReadBytes(std::int32_t handle, std::int32_t start, std::int32_t length, ByteBuffer& out);
void ReadBytes(std::int32_t handle, std::int32_t start, std::int32_t length, ScratchBytes& out);
// Larger files are never read whole into memory.
inline constexpr std::int32_t MaxTextFileBytes = 140'000'000;
// The whole file, one character per byte; empty for an empty, unreadable or too large file.
std::string ReadFileAsText(const std::string& path);
// The same for a file already open as a handle.
std::string ReadHandleAsText(std::int32_t handle);
// Writes the text from the file's first byte without truncating; throws std::system_error
// on failure.
void WriteBinary(const std::string& path, const std::string& text);
// Writes the text into a working file of its own (platform/WorkingFolder.h), then copies
// that over the target; a copy that fails leaves the target as it was, unreported. Throws
// WorkingFileError when the working file cannot be written.
void WriteViaTemp(const std::string& target, const std::string& text);
void CopyFileOver(const std::string& source, const std::string& target, std::int16_t deleteSource);
void ClearAttributes(const std::string& path);
[[nodiscard]] std::int16_t ForceDelete(const std::string& path);
std::int16_t FileExists(const std::string& path);
std::int16_t PathExists(const std::string& path);
// Whether the path's last three (four) characters, letter case aside, occur anywhere in
// the list, e.g. "EXE DLL".
std::int16_t MatchExtension(std::string_view path, std::string_view list);
std::int16_t MatchExtension4(std::string_view path, std::string_view list);
void ShowInExplorer(const std::string& path);

[[nodiscard]] std::int16_t WriteBytesAt(const std::string& path, std::int32_t start, const ByteBuffer& buffer);
std::int16_t OpenAndHold(FileState& state, const std::string& path);
void CloseHeldFiles(FileState& state);
std::int32_t FileSizeOf(const std::string& path);
void CreateFolder(const std::string& path);
std::string FileNameOf(const std::string& path);
std::string ParentPathOf(const std::string& path);

// The older pair of readers, kept beside OpenForRead and ReadFileAsText: the same open,
// and a whole-file read with no size limit (the whole file is held in memory at once);
// empty for a missing, unreadable or empty file.
std::int32_t OpenFileForRead(const std::string& path);
std::string ReadWholeFile(const std::string& path);

} // namespace basFile
