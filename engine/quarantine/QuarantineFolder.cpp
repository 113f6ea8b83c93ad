// The quarantine folder's checks, made once when it is opened.
#include "engine/quarantine/QuarantineFolder.h"

#include "platform/PathMapping.h"

namespace basQuarantine {

namespace {

    // Why the open folder may not hold quarantined files, or empty when it may.
    std::string untrusted(const platform::FolderHandle& folder)
    {
        // The tests run in order and the first one that fails names the refusal. A folder that
        // could not be opened is never tested for owner or access.
        if (!folder.ok()) {
            const auto error = folder.error();
            if (error == std::errc::no_such_file_or_directory)
                return "is missing";
            if (error == std::errc::too_many_symbolic_link_levels)
                return "is reached through a link";
            if (error == std::errc::not_a_directory)
                return "is not a folder";
            return "could not be opened: " + error.message();
        }
        if (!folder.ownedByThisUser())
            return "belongs to another user";
        if (folder.writableByOthers())
            return "can be written to by other users";
        // Closing a folder that is open to others happens inside the check; only a failure to
        // close it refuses the folder.
        if (folder.openToOthers() && !folder.closeToOthers())
            return "could not be closed to other users";
        return {};
    }

} // namespace

QuarantineFolder::QuarantineFolder(const std::string& folder)
{
    const auto linux = platform::LinuxPathOf(folder);
    // On this early return m_handle stays empty, so handle() must not be called.
    if (!linux) {
        m_refusal = "the quarantine folder " + folder + " is on no drive of this computer";
        return;
    }
    m_realPath = linux->string();
    // Trailing slashes are trimmed, but "/" alone is kept: "/q//" becomes "/q".
    while (m_realPath.size() > 1 && m_realPath.ends_with('/'))
        m_realPath.pop_back();
    m_handle.emplace(m_realPath);
    if (const auto why = untrusted(*m_handle); !why.empty())
        m_refusal = "the quarantine folder " + m_realPath + " " + why;
}

} // namespace basQuarantine
