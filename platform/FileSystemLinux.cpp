// Whole-file operations on Linux, keeping the outcomes Windows gives for the same calls.
#include "platform/FileSystem.h"

#include "platform/Accounts.h"
#include "platform/Attributes.h"
#include "platform/DescriptorLimit.h"
#include "platform/Drives.h"
#include "platform/PathMapping.h"
#include "platform/PseudoFileSystem.h"
#include "platform/ScopedDescriptor.h"
#include "platform/ScopedFileHandle.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace platform {

namespace {

    constexpr std::size_t CopyChunkBytes = 1 << 20;

    ListingFault listingFault;

    std::optional<struct stat> statOf(const std::string& winPath)
    {
        const auto path = LinuxPathOf(winPath);
        struct stat info { };
        if (!path || ::stat(path->c_str(), &info) != 0)
            return std::nullopt;
        return info;
    }

    bool copyContents(std::int32_t from, std::int32_t to)
    {
        std::vector<std::uint8_t> chunk(CopyChunkBytes);
        for (std::int64_t offset = 0;;) {
            const auto got = ReadFileHandle(from, offset, chunk);
            if (!got)
                return false;
            if (*got == 0)
                return true;
            const auto put = WriteFileHandle(to, offset, std::span<const std::uint8_t>(chunk.data(), *got));
            if (!put || *put != *got)
                return false;
            offset += static_cast<std::int64_t>(*got);
        }
    }

    FolderEntry entryOf(int folderFd, const char* name, unsigned char type)
    {
        FolderEntry entry { name, false, false, false };
        // Most file systems say in the listing itself what an entry is; asking again would
        // cost a path lookup per file.
        if (type == DT_REG || type == DT_DIR) {
            entry.isFolder = type == DT_DIR;
            entry.isRegular = type == DT_REG;
            return entry;
        }
        struct stat info { };
        if (::fstatat(folderFd, entry.name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0)
            return entry;
        entry.isLink = S_ISLNK(info.st_mode);
        if (entry.isLink && ::fstatat(folderFd, entry.name.c_str(), &info, 0) != 0) {
            entry.isOther = true;
            return entry;
        }
        entry.isFolder = S_ISDIR(info.st_mode);
        entry.isOther = !entry.isFolder && !S_ISREG(info.st_mode);
        return entry;
    }

} // namespace

bool PathExists(const std::string& winPath) { return statOf(winPath).has_value(); }

bool IsDirectory(const std::string& winPath)
{
    const auto info = statOf(winPath);
    return info && S_ISDIR(info->st_mode);
}

bool CreateFolder(const std::string& winPath)
{
    const auto path = LinuxPathOf(winPath);
    return path && ::mkdir(path->c_str(), 0777) == 0;
}

bool CopyFile(const std::string& source, const std::string& target, bool failIfExists)
{
    if (failIfExists && PathExists(target))
        return false;
    const ScopedFileHandle from(
        OpenFileHandle(source, AccessRead, FileDisposition::OpenExisting, ShareRead | ShareDelete));
    if (!from.get())
        return false;
    // Copying a file onto itself fails here: the source handle denies writers.
    const ScopedFileHandle to(OpenFileHandle(target, AccessWrite, FileDisposition::CreateAlways, 0));
    if (!to.get() || !copyContents(from.get(), to.get()))
        return false;
    const auto attributes = GetAttributes(source);
    // The contents are whole; a file system that cannot hold the attributes still has the copy.
    if (attributes != InvalidAttributes)
        (void)SetAttributes(target, attributes | AttributeArchive);
    return true;
}

bool MoveFile(const std::string& source, const std::string& target)
{
    const auto from = LinuxPathOf(source);
    const auto to = LinuxPathOf(target);
    return from && to && ::renameat2(AT_FDCWD, from->c_str(), AT_FDCWD, to->c_str(), RENAME_NOREPLACE) == 0;
}

bool DeleteFile(const std::string& winPath)
{
    const auto path = LinuxPathOf(winPath);
    struct stat info { };
    if (!path || ::lstat(path->c_str(), &info) != 0 || S_ISDIR(info.st_mode))
        return false;
    const auto attributes = AttributesOfLinuxPath(*path);
    if (attributes && (*attributes & AttributeReadOnly))
        return false;
    return OpenHandlesAllowDelete(*path) && ::unlink(path->c_str()) == 0;
}

std::optional<FileIdentity> IdentityOf(const std::string& winPath)
{
    const auto info = statOf(winPath);
    if (!info)
        return std::nullopt;
    return FileIdentity { static_cast<std::uint64_t>(info->st_dev), static_cast<std::uint64_t>(info->st_ino) };
}

bool IsSymbolicLink(const std::string& winPath)
{
    const auto path = LinuxPathOf(winPath);
    struct stat info { };
    return path && ::lstat(path->c_str(), &info) == 0 && S_ISLNK(info.st_mode);
}

EntryKind EntryKindOf(const std::string& winPath)
{
    const auto path = LinuxPathOfExactName(winPath);
    struct stat info { };
    if (!path || ::lstat(path->c_str(), &info) != 0)
        return EntryKind::None;
    if (S_ISREG(info.st_mode))
        return EntryKind::File;
    if (S_ISDIR(info.st_mode))
        return EntryKind::Folder;
    return S_ISLNK(info.st_mode) ? EntryKind::Link : EntryKind::Other;
}

std::optional<std::string> StoredName(const std::string& winPath)
{
    const auto path = LinuxPathOf(winPath);
    struct stat info { };
    if (!path || ::lstat(path->c_str(), &info) != 0)
        return std::nullopt;
    return path->filename().string();
}

namespace {

    // A folder is opened and read by its descriptor alone: the C library's folder stream
    // would ask for the folder's status once more, and a walk lists every folder it meets.
    int openFolder(int at, const char* path, int flags = 0)
    {
        return ::openat(at, path, O_RDONLY | O_DIRECTORY | O_NONBLOCK | O_CLOEXEC | flags);
    }

    // The folder opened for listing, or the error that kept it shut. A folder entered from a
    // listing that is now a link or no folder at all is ChangedSinceListed.
    ScopedDescriptor openedFolder(int fd, int openError, FolderListing& listing, bool entered)
    {
        if (entered && (openError == ELOOP || openError == ENOTDIR)) {
            listing.error = ListedEntryError::ChangedSinceListed;
            return ScopedDescriptor();
        }
        if (fd < 0) {
            listing.error = std::error_code(openError, std::generic_category());
            return ScopedDescriptor();
        }
        listing.ok = true;
        return ScopedDescriptor(fd);
    }

    // Opens the folder for listing, filling in its error, and listing's realFolder where a
    // walk starts.
    ScopedDescriptor openListed(
        const std::string& winFolder, FolderListing& listing, const std::optional<ParentFolder>& parent)
    {
        // A folder the walk listed is entered only as the folder it was: following a link
        // put in its place would take the walk, and the fixes after it, out of the tree.
        // Where the parent is held, the folder is opened by its name there, and its path,
        // however deep the tree, is not looked at.
        if (parent && parent->descriptor >= 0 && parent->name) {
            const int fd = openFolder(parent->descriptor, parent->name, O_NOFOLLOW);
            return openedFolder(fd, fd >= 0 ? 0 : errno, listing, true);
        }
        // The folder as written first, as a walk names folders as it found them; the
        // case-insensitive lookup only when that finds nothing.
        auto folder = LinuxPathAsWrittenOf(winFolder);
        if (!folder) {
            listing.error = std::make_error_code(std::errc::no_such_file_or_directory);
            return ScopedDescriptor();
        }
        int fd = openFolder(AT_FDCWD, folder->c_str(), parent ? O_NOFOLLOW : 0);
        int openError = fd >= 0 ? 0 : errno;
        if (openError == ENOENT && !IsRealPath(winFolder)) {
            if (const auto found = LinuxPathOf(winFolder)) {
                folder = found->native();
                fd = openFolder(AT_FDCWD, folder->c_str());
                openError = fd >= 0 ? 0 : errno;
            }
        }
        ScopedDescriptor opened = openedFolder(fd, openError, listing, parent.has_value());
        if (opened && !parent) {
            listing.realFolder = std::move(*folder);
            if (listing.realFolder.back() != '/')
                listing.realFolder += '/';
        }
        return opened;
    }

    void readEntries(int fd, FolderListing& listing)
    {
        alignas(dirent64) char buffer[32 * 1024];
        for (;;) {
            const ssize_t got = ::getdents64(fd, buffer, sizeof buffer);
            if (got < 0 && errno == EINTR)
                continue;
            // A read that fails part way keeps what was listed, as the folder stream did.
            if (got <= 0)
                return;
            for (ssize_t at = 0; at < got;) {
                const auto* item = reinterpret_cast<const dirent64*>(buffer + at);
                at += item->d_reclen;
                const std::string_view name = item->d_name;
                if (name != "." && name != "..")
                    listing.entries.push_back(entryOf(fd, item->d_name, item->d_type));
            }
        }
    }

    // A walk holds one folder open per level it has gone down. A folder whose descriptor is
    // numbered in the upper half of what the process may hold is let go, so that a deep tree
    // leaves descriptors for the files it opens, and so is one past the levels a walk's stack
    // has room for. Below it folders are reached by their paths, which the system refuses
    // once they are longer than it takes: a deeper tree is reported, never walked on.
    constexpr int MostHeldFolders = 4096;
    int heldFolderBound() { return std::min(DescriptorLimit() / 2, MostHeldFolders); }

} // namespace

FolderListing ListFolder(const std::string& winFolder)
{
    FolderListing listing;
    if (const ScopedDescriptor folder = openListed(winFolder, listing, std::nullopt))
        readEntries(folder.get(), listing);
    return listing;
}

FolderListing ListWalkedFolder(const std::string& winFolder, const std::optional<ParentFolder>& parent)
{
    FolderListing listing;
    ScopedDescriptor folder = openListed(winFolder, listing, parent);
    if (!folder)
        return listing;
    const int fd = folder.get();
    struct stat info { };
    if (::fstat(fd, &info) == 0) {
        listing.device = static_cast<std::uint64_t>(info.st_dev);
        listing.othersMayChangeEntries
            = (info.st_uid != ::geteuid() && info.st_uid != 0) || ModeLetsOthersWrite(info.st_mode);
        if ((!parent || parent->device != listing.device) && OnPseudoFileSystem(fd, listing.device)) {
            listing.pseudoFileSystem = true;
            return listing;
        }
    }
    if (listingFault)
        listingFault(winFolder);
    readEntries(fd, listing);
    listing.heldFolderBound = parent && parent->heldFolderBound > 0 ? parent->heldFolderBound : heldFolderBound();
    if (fd < listing.heldFolderBound) {
        listing.folderDescriptor = fd;
        listing.heldFolder = std::make_shared<ScopedDescriptor>(std::move(folder));
    }
    return listing;
}

ListingFault SetListingFault(ListingFault fault) { return std::exchange(listingFault, std::move(fault)); }

} // namespace platform
