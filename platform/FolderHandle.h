#pragma once
// A folder held open, reached without following links: each folder of its path is opened
// in turn below the one before, refusing a link, so that a link swapped in anywhere on
// the way makes the open fail instead of leading somewhere else. What is done through the
// handle stays in that folder, whatever its path names later.
#include "platform/FileSystem.h"

#include <cstdint>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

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
    // Owned by the user running this program (root's own when that is root).
    bool ownedByThisUser() const;
    // Other users may add, remove or rename its entries (WritableByOthers, which counts its
    // access ACL).
    bool writableByOthers() const;
    // Users other than its owner may list or enter it.
    bool openToOthers() const;
    // Leaves every access to its owner alone (0700).
    bool closeToOthers() const;

    // What stands under that name in the folder; a link is not followed.
    EntryKind entryKind(const std::string& name) const;
    // The names of the plain files in it, links left out; nullopt when it cannot be read.
    std::optional<std::vector<std::string>> fileNames() const;
    // A plain file in it opened for reading, never through a link; -1 otherwise. The
    // caller closes it.
    int openFile(const std::string& name) const;
    // Removes a name from it; a folder is never removed.
    bool removeFile(const std::string& name) const;

    // For the platform layer's own calls relative to the folder.
    int descriptor() const { return m_fd; }

private:
    int m_fd = -1;
    std::error_code m_error;
};

} // namespace platform
