#pragma once
// The file a verdict was reached on, as the kernel tells files apart, and the state it was
// in then: an action on a detection acts on this file alone, never on whatever its path
// names by the time the user clicks.
#include "platform/FileSystem.h"

#include <cstdint>
#include <optional>
#include <string>

struct stat;

namespace platform {

struct FileStamp {
    FileIdentity identity;
    std::uint64_t size = 0;
    std::int64_t modifiedNs = 0;
    std::int64_t changedNs = 0;
    bool operator==(const FileStamp&) const = default;
};

struct JudgedFile {
    // The Linux path the file had when it was judged, resolved by the kernel: it holds no
    // link, also where the file was reached through one.
    std::string path;
    FileStamp stamp;
};

// The regular file open on the descriptor; nullopt for anything else, or when the kernel
// no longer knows a path for it.
std::optional<JudgedFile> JudgedFileOfDescriptor(int fd);
// The same with a stamp taken earlier: the state the file was judged in, named now.
std::optional<JudgedFile> JudgedFileOfDescriptor(int fd, const FileStamp& stamp);
std::optional<FileStamp> StampOfDescriptor(int fd);
// True when every name of the file open on the descriptor was removed: it lives on only
// while it is held open, and no path leads to it.
bool DescriptorFileRemoved(int fd);
// The stamp of what an fstat described, of whatever type.
FileStamp StampOfStat(const struct stat& info);

} // namespace platform
