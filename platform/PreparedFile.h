#pragma once
// A file a walk met, opened for reading with its first bytes loaded: by the handle table on
// the walk's thread, or ahead of the walk by the read-ahead's own thread.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <sys/stat.h>
#include <system_error>

namespace platform {

// A scan reads a few small ranges near the start of each file. Most files need only their
// headers and a checksum sample from the first few kilobytes, so the first load of a larger
// file stops there; a read further in loads the rest of the head. A file the head holds
// whole is loaded whole at once: one read costs less than two, and text checks read such a
// file to its end.
constexpr std::size_t HeadSize = 16 * 1024;
constexpr std::size_t FirstLoadSize = 4608;

struct FileHead {
    std::unique_ptr<std::uint8_t[]> bytes; // HeadSize bytes once loaded
    std::size_t loaded = 0;
    bool complete = false; // the head's end, the size at open or the file's end was reached, or a read failed
    std::error_code failure; // why the head ends before the bytes the file holds
};

// Reads from the offset until the range is full, the file ends or a read fails; a failure
// sets error and keeps the bytes got before it.
std::size_t ReadFully(int fd, std::int64_t offset, std::span<std::uint8_t> into, std::error_code& error);

// Loads a head whose buffer is in place at least up to wanted bytes, or as far as it goes;
// read(offset, range, error) gives how many bytes it got.
template <typename Read> void LoadHead(FileHead& head, std::int64_t sizeAtOpen, std::size_t wanted, Read&& read)
{
    if (head.complete || head.loaded >= wanted)
        return;
    const bool headHoldsFile = sizeAtOpen <= static_cast<std::int64_t>(HeadSize);
    const auto limit = headHoldsFile ? static_cast<std::size_t>(std::max<std::int64_t>(sizeAtOpen, 0)) : HeadSize;
    const std::size_t target = wanted <= FirstLoadSize && !headHoldsFile ? FirstLoadSize : limit;
    std::error_code error;
    head.loaded += read(
        static_cast<std::int64_t>(head.loaded), std::span(head.bytes.get() + head.loaded, target - head.loaded), error);
    head.complete = head.loaded < target || target == limit;
    head.failure = error;
}

// A file of a listing opened for reading: what opening it gave, and its first bytes.
struct PreparedFile {
    int fd = -1;
    // Why it could not be opened, when fd < 0; 0 where what stands at its name is no longer
    // a regular file (a link, a folder, a FIFO or a device put there), info telling what.
    int error = 0;
    struct stat info { }; // its status as it was opened
    FileHead head; // loaded by the read-ahead only
};

// Opens the file the folder's listing called a regular file, when it still is one, never
// through a link. Where others may change the folder's entries, nothing else that took its
// name is opened (RegularFile.h). Elsewhere only the user walking or root could have put
// something else there: the file is opened at once and checked on its descriptor, which
// spares the scan nearly a third of its time, and a FIFO or device found there is closed unread.
void OpenInFolder(int folder, const char* name, bool othersMayChange, PreparedFile& into);

// True with the file the walk's read-ahead prepared under this name of this folder in
// `into`, when it did; spare is a head buffer given back for a file it prepares later. Once
// taken, the descriptor is the caller's.
bool TakePreparedFile(int folder, const char* name, std::unique_ptr<std::uint8_t[]>& spare, PreparedFile& into);

} // namespace platform
