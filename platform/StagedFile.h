#pragma once
// A file written out of sight in its folder and put in place in one step, so that its
// name never shows a file half written: after a crash either the old state or the whole
// new file is there. Where the file system allows, the file has no name at all until it
// is complete; elsewhere it has a hidden temporary name, and one left by a crash is
// removed at the next start of the program that made it.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <system_error>
#include <type_traits>

namespace platform {

class FolderHandle;

// Why a staged file did not take the place of what stands under a name, beside the
// system's own errors.
enum class PlaceRefusal {
    Link = 1, // never followed, nor replaced
    NotAFile, // a folder, a FIFO, a device or a socket
};
std::error_code make_error_code(PlaceRefusal refusal);

// What stands under a name that a staged file is to replace: nothing, or a plain file
// with its permission bits; refused says why anything else may not be replaced.
struct ReplacedEntry {
    std::error_code refused;
    std::optional<std::filesystem::perms> mode;
};
ReplacedEntry EntryToReplace(const std::filesystem::path& target);

class StagedFile {
public:
    // Temporary names begin with this, so that listings can leave them out.
    static constexpr std::string_view TempPrefix = ".~orvalis-";

    enum class Access {
        OwnerOnly, // 0600: copies of suspect files
        Default, // what a new file of the user gets
    };
    enum class Placed { Done, Exists, Failed };

    // Creates the file in an existing folder, given in its Windows form.
    StagedFile(const std::string& winFolder, Access access);
    // Creates the file in an existing folder, given by its Linux path.
    StagedFile(const std::filesystem::path& folder, Access access);
    // Creates the file in a folder held open; it is named in that same folder.
    StagedFile(const FolderHandle& folder, Access access);
    // Removes the file unless it was put in place.
    ~StagedFile();
    StagedFile(const StagedFile&) = delete;
    StagedFile& operator=(const StagedFile&) = delete;

    bool ok() const { return m_fd >= 0 && !m_error; }
    // The first failure, if any.
    std::error_code error() const { return m_error; }

    [[nodiscard]] bool write(std::span<const std::uint8_t> bytes);
    [[nodiscard]] bool setMode(std::filesystem::perms mode);
    // Flushes the contents to the disk.
    [[nodiscard]] bool sync();
    // Gives the file a name in its folder; Exists when that name is taken.
    [[nodiscard]] Placed placeNew(const std::string& name);
    // The same, replacing a file of that name when asked. A replacement refuses a link or
    // anything but a plain file under the name (PlaceRefusal): that entry stays as it is,
    // and the file a link names is never written.
    [[nodiscard]] Placed placeNamed(const std::string& name, bool replace);
    // Puts the file at the target, in place of a plain file there; refuses anything else
    // there as placeNamed does.
    [[nodiscard]] Placed replaceEntry(const std::string& winTarget);
    // The same for a Linux path.
    [[nodiscard]] Placed replaceEntry(const std::filesystem::path& target);

private:
    void open(const std::filesystem::path& folder, Access access);
    void create(Access access);
    bool createNamed();
    Placed place(int targetFolder, const std::string& target, bool replace);
    // A hidden name in the folder for a file that has none yet; false on failure.
    bool nameUnnamed();
    // Records a temporary name for a later start, before the name is taken.
    void recordName(const std::string& name);
    void forgetRecord();

    int m_folderFd = -1;
    std::string m_temporary; // its name in the folder while it has a temporary one
    std::string m_leftoverRecord; // the record that lets a later start remove that name
    int m_fd = -1;
    std::error_code m_error;
};

// Flushes a folder's entries, so that a rename or delete in it survives a power loss;
// why it could not, or nothing when it did.
[[nodiscard]] std::error_code SyncFolder(const FolderHandle& folder);
[[nodiscard]] std::error_code SyncFolder(const std::string& winFolder);
[[nodiscard]] std::error_code SyncFolder(const std::filesystem::path& folder);
// A fault seam for tests: a disk that cannot flush folders. While set, every SyncFolder of
// a folder that opened answers the fault's error. Returns the fault it replaces.
using SyncFault = std::function<std::error_code()>;
SyncFault SetSyncFault(SyncFault fault);

// Replaces a file's content as a whole with bytes held at hand, as FileReplacement does;
// why it could not, or nothing when it did.
[[nodiscard]] std::error_code ReplaceFile(const std::filesystem::path& target, std::string_view bytes,
    std::optional<std::filesystem::perms> mode = std::nullopt);

// A seam for tests: true makes every staged file take a temporary name, as on a file
// system without unnamed files. Returns the setting it replaces.
bool SetStagedFilesNamed(bool named);

// Removes the temporary files that earlier runs of this program left behind when they
// ended before putting them in place (only on file systems that need temporary names).
void RemoveLeftoverStagedFiles();

} // namespace platform

namespace std {
template <> struct is_error_code_enum<platform::PlaceRefusal> : true_type {
};
} // namespace std
