#pragma once
// Whole-file operations on Windows-form paths: existence, folders, copy, delete, listing.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

namespace platform {

bool PathExists(const std::string& winPath);
bool IsDirectory(const std::string& winPath);
// Creates one folder; its parent must exist.
[[nodiscard]] bool CreateFolder(const std::string& winPath);
// Fails on a read-only target, a locked file or a missing folder; copies the DOS attributes along.
[[nodiscard]] bool CopyFile(const std::string& source, const std::string& target, bool failIfExists);
// Renames a file, or a link itself; fails when the target name is taken, as Windows does.
[[nodiscard]] bool MoveFile(const std::string& source, const std::string& target);
// Fails on a folder, a read-only file or a file held open without delete sharing.
[[nodiscard]] bool DeleteFile(const std::string& winPath);
// Which file a path names, as the kernel tells files apart.
struct FileIdentity {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    bool operator==(const FileIdentity&) const = default;
};

// nullopt when the path names nothing (a link is followed).
std::optional<FileIdentity> IdentityOf(const std::string& winPath);

// True for a symbolic link, whether or not it leads anywhere.
bool IsSymbolicLink(const std::string& winPath);

enum class EntryKind { None, File, Folder, Link, Other };
// What stands at the path, its last part taken exactly as written; a link is not followed.
EntryKind EntryKindOf(const std::string& winPath);
// The name the file system stores for the path's last part (its letter case), when it exists.
std::optional<std::string> StoredName(const std::string& winPath);

struct FolderEntry {
    std::string name; // the bytes the file system holds, usually UTF-8
    bool isFolder; // also true for a link to a folder
    bool isLink; // a symbolic link: walkers do not follow one into a folder
    // Neither a file nor a folder once a link is followed: a link that leads nowhere, a
    // device, a FIFO or a socket. Walkers pass it over without opening it.
    bool isOther;
    // The listing itself said it is a regular file; a link or an entry whose type had to be
    // asked for is not one.
    bool isRegular = false;
};

struct FolderListing {
    bool ok = false; // false for a folder that does not exist or cannot be read
    std::error_code error; // why it is not ok
    std::vector<FolderEntry> entries; // on-disk order, without "." and ".."
    // The real path (Drives.h) of the folder listed, ending with its separator: an entry's
    // name after it names that entry whatever the name holds and however deep it lies.
    // ListWalkedFolder sets it only where a walk starts: below, the walk has it as the
    // parent's with the folder's name after it, and a copy in every level of a deep tree
    // would take memory in the square of its depth.
    std::string realFolder;
    // Set by ListWalkedFolder: the folder's device, whether it lies on a pseudo file system,
    // and the folder held open while the listing lives (-1 when it is not held).
    std::uint64_t device = 0;
    bool pseudoFileSystem = false;
    int folderDescriptor = -1;
    // Users other than the one walking and root may add, remove or rename its entries: a
    // name may then hold something else than the listing said, put there on purpose.
    bool othersMayChangeEntries = true;
    // Folders whose descriptor is numbered below this are held open; asked of the process's
    // limit where a walk starts, and passed down to the folders it enters.
    int heldFolderBound = 0;
    std::shared_ptr<void> heldFolder;
};

// Takes a Windows-form folder or a real one.
FolderListing ListFolder(const std::string& winFolder);

// The folder a walk came from: its device, and where it is held, the folder's name in it.
struct ParentFolder {
    std::uint64_t device = 0;
    int descriptor = -1; // -1 when the parent's listing does not hold it open
    const char* name = nullptr; // read only while the folder is opened
    int heldFolderBound = 0; // the parent listing's; 0 where it is not known
};

// The same for a folder a walk enters, held open so that its files are opened relative to
// it. parent is the folder the walk came from, none where it starts: where the device
// changes, the file system is asked what it is. The kernel's trees of processes, devices
// and controls (proc, sysfs, cgroup and the like) hold no files to judge, and reading some
// of their entries waits or acts on the system: such a folder is listed empty, with
// pseudoFileSystem set. A folder whose parent is held open is opened relative to it, which
// spares the system a lookup of the whole path. A folder the parent's listing named is never
// reached through a link: one put in its place since is ChangedSinceListed.
FolderListing ListWalkedFolder(const std::string& winFolder, const std::optional<ParentFolder>& parent);

// A fault seam for tests: memory that runs out. The fault is called with the text each
// folder a walk enters is listed through, before its entries are read, and may throw
// std::bad_alloc as a failed allocation there would. Returns the fault it replaces.
using ListingFault = std::function<void(const std::string& folder)>;
ListingFault SetListingFault(ListingFault fault);

// Why a walk does not reach an entry it listed: what stands at the name is no longer what
// the listing said (a file now a folder, a link, a FIFO or a device; a folder now a link or
// a file), or the file's size or times moved while it was read, so that a read broke off
// where the file no longer held the bytes it held when opened.
enum class ListedEntryError { ChangedSinceListed = 1, ChangedWhileRead };
std::error_code make_error_code(ListedEntryError error);

// Files and folders come and go while a walk goes on: an entry removed or changed since it
// was listed was not there to judge, which is no error.
bool GoneSinceListed(const std::error_code& error);

// A file as a walk met it: in a folder listing, or named by its path alone.
struct WalkedFile {
    const std::string& realPath;
    // Set when the listing said it is a regular file: it is then opened once, relative to
    // its folder (a descriptor of the listing), with the name it has there.
    int folder = -1;
    const char* name = nullptr;
    // Met in a listing: files come and go, and one gone by the time it is opened is no error.
    bool listed = false;
    // The listing's othersMayChangeEntries.
    bool othersMayChange = true;
};

} // namespace platform

namespace std {
template <> struct is_error_code_enum<platform::ListedEntryError> : true_type {
};
} // namespace std
