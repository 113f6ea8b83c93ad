#pragma once
// Opens the next files of a folder a walk judges on a second thread, while the walk's own
// thread judges the file before them.
#include "platform/FileSystem.h"

#include <functional>
#include <memory>

namespace platform {

// A scan spends most of its time in the system's open, status and read calls; with a
// read-ahead these overlap the checks. While one lives, OpenWalkedFileHandle of a file it
// names takes what it prepared (the descriptor, status and first bytes of the very file
// then judged) in place of opening the file itself. Files are taken in the order named; a
// name passed over is let go. Files that come after a sub-folder of the listing are
// prepared only once the walk has taken a file after it: the walk goes down into the
// sub-folder first, and what it finds after it must be as it is when the walk comes back. A
// walk that enters a folder starts another read-ahead, and this one waits until that ends.
// The descriptors of the files it prepares come out of those the walk leaves over below the
// process's limit, never out of what the walk needs: once they are held, the walk opens
// files itself. With a single processor, a listing that holds no folder open, or a limit
// that leaves nothing over, it prepares nothing and asks nothing of opens.
class FileReadAhead {
public:
    // The listing, with its folder, outlives the read-ahead. Its files are opened relative
    // to the folder where the listing said they are regular files; of those, opens tells
    // which the walk will open, in the listing's order.
    FileReadAhead(const FolderListing& listing, const std::function<bool(const FolderEntry&)>& opens);
    ~FileReadAhead();
    FileReadAhead(const FileReadAhead&) = delete;
    FileReadAhead& operator=(const FileReadAhead&) = delete;

    struct Job;

private:
    std::unique_ptr<Job> m_job;
};

// For tests: read-aheads run also where a single processor is at hand, so that what they
// change is seen on every machine. Returns the setting it replaces.
bool SetReadAheadPinned(bool pinned);

} // namespace platform
