#pragma once
// The quarantine folder, opened once for a pass and used only when it is the user's own:
// reached without following links, owned by the user running the program (root's own for
// root) and writable by no other user. One that others may merely read or list is closed
// to them first. Quarantine, listing and restore go through the open folder alone, so a
// folder swapped for another after this check is never used.
#include "platform/FolderHandle.h"

#include <optional>
#include <string>

namespace basQuarantine {

class QuarantineFolder {
public:
    // The folder in Windows form or as a real path (Drives.h).
    explicit QuarantineFolder(const std::string& folder);
    QuarantineFolder(const QuarantineFolder&) = delete;
    QuarantineFolder& operator=(const QuarantineFolder&) = delete;

    bool ok() const { return m_refusal.empty(); }
    // Why it is not used, naming the folder; empty when it is.
    const std::string& refusal() const { return m_refusal; }
    // Only while ok().
    const platform::FolderHandle& handle() const { return *m_handle; }
    // Its real path, without a trailing slash: what its files are named by.
    const std::string& realPath() const { return m_realPath; }

private:
    std::string m_realPath;
    std::optional<platform::FolderHandle> m_handle;
    std::string m_refusal;
};

} // namespace basQuarantine
