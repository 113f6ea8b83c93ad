// A file's content replaced whole through a staged file beside it.
#include "platform/FileReplacement.h"

namespace platform {

FileReplacement::FileReplacement(const std::filesystem::path& target)
    : m_file(target)
    , m_staged(m_file.parent_path(), StagedFile::Access::Default)
{
    // Looked at before any byte is written, so that a refused file costs no download or
    // copy; the staged file looks again when it takes the name.
    const ReplacedEntry existing = EntryToReplace(m_file);
    m_error = existing.refused;
    m_existingMode = existing.mode;
}

bool FileReplacement::write(std::span<const std::uint8_t> bytes) { return ok() && m_staged.write(bytes); }

bool FileReplacement::commit(std::optional<std::filesystem::perms> mode)
{
    if (!mode)
        mode = m_existingMode;
    if (!ok() || (mode && !m_staged.setMode(*mode)) || !m_staged.sync()
        || m_staged.replaceEntry(m_file) != StagedFile::Placed::Done)
        return false;
    m_error = SyncFolder(m_file.parent_path());
    return !m_error;
}

} // namespace platform
