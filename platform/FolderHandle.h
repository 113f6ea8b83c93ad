#pragma once
// A folder held open, reached without following links: each folder of its path is opened
// in turn below the one before, refusing a link, so that a link swapped in anywhere on
// the way makes the open fail instead of leading somewhere else. What is done through the
// handle stays in that folder, whatever its path names later.
#include "platform/FileSystem.h"

#include <string>
#include <system_error>

namespace platform {

class FolderHandle {
public:
    // A real path (Drives.h), absolute; "." parts are skipped, ".." is refused.
    explicit FolderHandle(const std::string& realFolder);
    ~FolderHandle();
    FolderHandle(const FolderHandle&) = delete;
    FolderHandle& operator=(const FolderHandle&) = delete;

    bool ok() const { return m_fd >= 0; }
    // Why it is not ok: too_many_symbolic_link_levels where a link stood on the way.
    std::error_code error() const { return m_error; }

    // Owned by a user other than the one running this program, root aside.
    bool ownedByAnotherUser() const;
    // Other users may add, remove or rename its entries.
    bool writableByOthers() const;

    // What stands under that name in the folder; a link is not followed.
    EntryKind entryKind(const std::string& name) const;
    // Flushes its entries to the disk.
    bool sync() const;

    // For the platform layer's own calls relative to the folder.
    int descriptor() const { return m_fd; }

private:
    int m_fd = -1;
    std::error_code m_error;
};

} // namespace platform
