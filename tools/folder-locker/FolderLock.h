#pragma once
// Locking a folder: the password file, the folder customisation file and the attributes
// that make the other system's file manager show a shell object in place of the
// folder's contents. Nothing is enciphered. Each step is undone when a later one fails,
// so a folder is either locked whole or left as it was.
#include <cstdint>
#include <optional>
#include <string>

namespace FolderLock {

constexpr const char* PasswordFile = "kclck.ini";
constexpr const char* CustomisationFile = "Desktop.ini";
// Where a customisation file the folder held before the lock waits for the unlock.
constexpr const char* KeptCustomisationFile = "Desktop.ini.kept";

// What a lock or unlock came to: done, or the reason it was not, in the words the
// window shows. The folder is then as it was before.
struct Outcome {
    std::string refusal;
    bool done() const { return refusal.empty(); }
};

// The bytes of the customisation file for an LckAction.
std::string CustomisationText(int lckAction);

// The file operations the steps take, so that a test can fail any one of them.
class FileSteps {
public:
    virtual ~FileSteps() = default;
    // Writes a new file (mode 0600 when ownerOnly); fails when the name is taken.
    virtual bool writeNew(const std::string& folder, const std::string& name, const std::string& bytes, bool ownerOnly);
    // Fails when the target is taken.
    virtual bool move(const std::string& from, const std::string& to);
    virtual bool setAttributes(const std::string& path, std::uint32_t attributes);
    virtual bool remove(const std::string& path);
};

// The path of a name inside a folder given without a trailing backslash.
std::string Inside(const std::string& folder, const std::string& name);

[[nodiscard]] Outcome Lock(const std::string& folder, const std::string& passwordLine, int lckAction, bool hide, FileSteps& steps);
// The folder's own Desktop.ini, kept by the lock, comes back in place of the lock's,
// whether or not the lock's was edited meanwhile. Without a kept one, an edited
// Desktop.ini is the user's and stays.
[[nodiscard]] Outcome Unlock(const std::string& folder, int lckAction, FileSteps& steps);

// The first line of the password file, without its line end; nullopt when it cannot be
// read or is a link.
std::optional<std::string> ReadPasswordLine(const std::string& folder);

} // namespace FolderLock
