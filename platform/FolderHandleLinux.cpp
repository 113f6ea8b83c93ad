// Folders reached part by part with openat and O_NOFOLLOW.
#include "platform/FolderHandle.h"

#include "platform/Accounts.h"
#include "platform/RegularFile.h"

#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

    // Reads errno when it is called, so it must come straight after the failing call, before any
    // other call can overwrite errno.
    std::error_code lastError() { return std::error_code(errno, std::generic_category()); }

    // On an fstat failure, such as on a descriptor of -1, st_uid becomes -1 and every other field
    // stays zero, so ownedByAnotherUser counts such a handle as another user's.
    struct stat statOf(int fd)
    {
        struct stat info { };
        if (::fstat(fd, &info) != 0)
            info.st_uid = static_cast<uid_t>(-1);
        return info;
    }

} // namespace

// Walks the absolute path from "/" one component at a time, each opened below the one before and
// its parent closed after it: "/home/u" opens "/", then "home", then "u". A relative path, or any
// ".." component, ends the walk with invalid_argument.
FolderHandle::FolderHandle(const std::string& realFolder)
{
    if (!realFolder.starts_with('/')) {
        m_error = std::make_error_code(std::errc::invalid_argument);
        return;
    }
    int fd = ::open("/", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    std::string_view rest(realFolder);
    while (fd >= 0 && !rest.empty()) {
        const auto slash = rest.find('/');
        const std::string part(rest.substr(0, slash));
        // With no slash left, the part just taken was the last one and the loop ends.
        rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
        // Doubled slashes, a trailing slash and "." give parts that open nothing.
        if (part.empty() || part == ".")
            continue;
        if (part == "..") {
            ::close(fd);
            m_error = std::make_error_code(std::errc::invalid_argument);
            return;
        }
        // O_NOFOLLOW makes a link fail here, and O_DIRECTORY makes anything other than a folder
        // fail, so no link anywhere on the path is followed.
        const int next = ::openat(fd, part.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (next < 0) {
            m_error = lastError();
            // O_NOFOLLOW with O_DIRECTORY gives ENOTDIR for a link on some file systems.
            struct stat info { };
            // The entry is looked at without following it, so that a link gives the same error
            // whichever errno the open gave.
            if (::fstatat(fd, part.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(info.st_mode))
                m_error = std::make_error_code(std::errc::too_many_symbolic_link_levels);
        }
        ::close(fd);
        fd = next;
    }
    // This holds only when the first open of "/" failed, since a failure inside the loop already
    // set m_error.
    if (fd < 0 && !m_error)
        m_error = lastError();
    // The last folder's descriptor, or -1 when a component could not be opened.
    m_fd = fd;
}

FolderHandle::~FolderHandle()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

bool FolderHandle::ownedByAnotherUser() const
{
    const uid_t owner = statOf(m_fd).st_uid;
    // Root and the effective user both count as allowed owners.
    return owner != ::geteuid() && owner != 0;
}

bool FolderHandle::ownedByThisUser() const { return ok() && OwnedByThisUser(m_fd); }

bool FolderHandle::writableByOthers() const { return ok() && WritableByOthers(m_fd); }

bool FolderHandle::openToOthers() const { return ModeLetsOthersIn(statOf(m_fd).st_mode); }

// Mode 0700 gives the owner everything and the group and others nothing; it also clears the
// setuid, setgid and sticky bits.
bool FolderHandle::closeToOthers() const { return ok() && ::fchmod(m_fd, S_IRWXU) == 0; }

std::optional<std::vector<std::string>> FolderHandle::fileNames() const
{
    // A listing of its own, so that this handle's position is never moved.
    const int listed = ok() ? ::openat(m_fd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC) : -1;
    // On success the DIR owns listed and closedir closes it; on failure listed is still open and
    // is closed below.
    std::unique_ptr<DIR, int (*)(DIR*)> dir(listed >= 0 ? ::fdopendir(listed) : nullptr, ::closedir);
    if (!dir) {
        if (listed >= 0)
            ::close(listed);
        return std::nullopt;
    }
    std::vector<std::string> names;
    while (const dirent* item = ::readdir(dir.get())) {
        struct stat info { };
        // The check is made on the name and not on d_type, and links are not followed, so links,
        // folders (including "." and "..") and special files are left out. An entry removed after
        // readdir fails fstatat and is skipped.
        if (::fstatat(m_fd, item->d_name, &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(info.st_mode))
            names.emplace_back(item->d_name);
    }
    // An empty list means the folder was read but held no regular file; nullopt means it could not
    // be listed.
    return names;
}

int FolderHandle::openFile(const std::string& name) const
{
    // Only a single name inside this folder is accepted: an empty name or one holding '/' gives
    // -1.
    if (!ok() || name.empty() || name.find('/') != std::string::npos)
        return -1;
    return OpenRegularFile(m_fd, name.c_str(), O_NOFOLLOW, O_RDONLY).fd;
}

bool FolderHandle::removeFile(const std::string& name) const
{
    // With flags 0, unlinkat removes a link itself and never its target, and it fails on a folder.
    return ok() && !name.empty() && name.find('/') == std::string::npos && ::unlinkat(m_fd, name.c_str(), 0) == 0;
}

EntryKind FolderHandle::entryKind(const std::string& name) const
{
    struct stat info { };
    // ENOENT gives None; any other failure, such as permission denied, gives Other.
    if (::fstatat(m_fd, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0)
        return errno == ENOENT ? EntryKind::None : EntryKind::Other;
    // The link check comes first, so a link to a folder reads as Link.
    if (S_ISLNK(info.st_mode))
        return EntryKind::Link;
    if (S_ISDIR(info.st_mode))
        return EntryKind::Folder;
    return S_ISREG(info.st_mode) ? EntryKind::File : EntryKind::Other;
}

} // namespace platform
