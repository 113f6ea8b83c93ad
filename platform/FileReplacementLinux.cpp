// A file's content replaced whole through a staged file beside it.
#include "platform/FileReplacement.h"

#include <sys/stat.h>

namespace platform {

namespace {

    // The file a path names once every link on the way is followed; the path itself when
    // it is no link.
    std::filesystem::path finalTarget(const std::filesystem::path& path)
    {
        std::filesystem::path at = path;
        for (int hop = 0; hop < 40; ++hop) {
            std::error_code ec;
            if (!std::filesystem::is_symlink(std::filesystem::symlink_status(at, ec)))
                return at;
            const auto next = std::filesystem::read_symlink(at, ec);
            if (ec)
                return at;
            at = next.is_absolute() ? next : at.parent_path() / next;
        }
        return at;
    }

    std::optional<std::filesystem::perms> modeOf(const std::filesystem::path& file)
    {
        struct stat existing { };
        if (::stat(file.c_str(), &existing) != 0)
            return std::nullopt;
        return static_cast<std::filesystem::perms>(existing.st_mode & 07777);
    }

} // namespace

FileReplacement::FileReplacement(const std::filesystem::path& target)
    : m_file(finalTarget(target))
    , m_existingMode(modeOf(m_file))
    , m_staged(m_file.parent_path(), StagedFile::Access::Default)
{
}

bool FileReplacement::write(std::span<const std::uint8_t> bytes) { return m_staged.write(bytes); }

bool FileReplacement::commit(std::optional<std::filesystem::perms> mode)
{
    if (!mode)
        mode = m_existingMode;
    return (!mode || m_staged.setMode(*mode)) && m_staged.sync()
        && m_staged.replaceEntry(m_file) == StagedFile::Placed::Done && !SyncFolder(m_file.parent_path());
}

} // namespace platform
