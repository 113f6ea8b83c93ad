#pragma once
// A file written under a temporary name in its folder and put in place in one step, so
// that its name never shows a file half written: after a crash either the old state or
// the whole new file is there, and at most a temporary file is left over.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <system_error>

namespace platform {

class FolderHandle;

class StagedFile {
public:
    // Temporary files begin with this, so that listings can leave them out.
    static constexpr std::string_view TempPrefix = ".~orvalis-";

    enum class Access {
        OwnerOnly, // 0600: copies of suspect files
        Default, // what a new file of the user gets
    };
    enum class Placed { Done, Exists, Failed };

    // Creates the temporary file in an existing folder.
    StagedFile(const std::string& winFolder, Access access);
    // Creates it in a folder held open; it is named in that same folder.
    StagedFile(const FolderHandle& folder, Access access);
    // Removes the temporary file unless it was put in place.
    ~StagedFile();
    StagedFile(const StagedFile&) = delete;
    StagedFile& operator=(const StagedFile&) = delete;

    bool ok() const { return m_fd >= 0 && !m_error; }
    // The first failure, if any.
    std::error_code error() const { return m_error; }

    bool write(std::span<const std::uint8_t> bytes);
    // Flushes the contents to the disk.
    bool sync();
    // Gives the file a name in its folder; Exists when that name is taken.
    Placed placeNew(const std::string& name);
    // The same, replacing a file of that name when asked; a link or anything but a file
    // under that name is never replaced.
    Placed placeNamed(const std::string& name, bool replace);
    // Puts the file at the target (its name exactly as written), replacing a file there
    // only when asked. A link at the target is never replaced or followed.
    Placed placeAt(const std::string& winTarget, bool replace);
    // Puts the file at the target in place of the file or link there; a link is
    // replaced itself and what it points at is left alone.
    Placed replaceEntry(const std::string& winTarget);

private:
    void create(Access access);
    Placed place(int targetFolder, const std::string& target, bool replace);

    int m_folderFd = -1;
    std::string m_temporary; // its name in the folder, empty once placed
    int m_fd = -1;
    std::error_code m_error;
};

// Flushes a folder's entries, so that a rename or delete in it survives a power loss.
bool SyncFolder(const std::string& winFolder);

} // namespace platform
