#pragma once
// Opens the next files of a folder a walk judges on a second thread, while the walk's own
// thread judges the file before them.
#include "platform/FileSystem.h"

#include <memory>
#include <vector>

namespace platform {

// A scan spends most of its time in the system's open, status and read calls; with a
// read-ahead these overlap the checks. While one lives, OpenWalkedFileHandle of a file it
// names takes what it prepared (the descriptor, status and first bytes of the very file
// then judged) in place of opening the file itself. Files are taken in the order named; a
// name passed over is let go. A walk that enters a folder starts another read-ahead, and
// this one waits until that ends. With a single processor, or a listing that holds no
// folder open, it prepares nothing.
class FileReadAhead {
public:
    // names: the files of the listing the walk will open, in that order; they, and the
    // listing's folder, outlive the read-ahead.
    FileReadAhead(const FolderListing& listing, std::vector<const char*> names);
    ~FileReadAhead();
    FileReadAhead(const FileReadAhead&) = delete;
    FileReadAhead& operator=(const FileReadAhead&) = delete;

    struct Job;

private:
    std::unique_ptr<Job> m_job;
};

} // namespace platform
