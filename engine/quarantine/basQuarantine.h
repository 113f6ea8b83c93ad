#pragma once
// Quarantine store: moves a file into the quarantine folder as a ".Ovqr" file, lists the
// folder, and restores a quarantined file. No step ever loses the file: the source goes
// only once its quarantine file is on the disk and reads back to the same bytes, and a
// quarantine file goes only once its restored file is.
#include "engine/quarantine/QuarantineFolder.h"
#include "engine/quarantine/basRandomNum.h"
#include "platform/FolderHandle.h"
#include "platform/JudgedFile.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace basQuarantine {

// Larger sources are not held in memory whole.
constexpr std::int64_t MaxSourceBytes = 140'000'000;

// Called after each step that changed something on the disk (a test stops the process there).
using StepHook = std::function<void()>;

struct QuarantineResult {
    enum class Outcome {
        Moved,
        SourceKept, // the quarantine file is complete, but the source could not be deleted
        SourceChanged, // nothing changed: the source is no longer the file that was judged
        Failed, // nothing changed: the source is where it was
    };
    Outcome outcome = Outcome::Failed;
    std::string quarantinePath;
    std::string reason; // why it failed
    // Once moved: how many other names still held the file, and so its bytes.
    std::uint64_t otherNames = 0;
};

// Nothing is done in a folder that was refused. The record keeps the judged file's real
// path (Drives.h), and quarantinePath is a real path too, so that any name and any length
// the file system takes goes and comes back. Only the judged file itself is quarantined,
// and its name removed only while it is still that file, unchanged.
[[nodiscard]] QuarantineResult QuarantineFile(const QuarantineFolder& folder, const platform::JudgedFile& source,
    basRandomNum::Generator& random, const StepHook& afterStep = {});

struct Entry {
    std::string name; // the former path's file name
    std::string formerPath; // empty for a file that cannot be restored
    std::string quarantinePath; // real path
    std::string refusal; // why it cannot be restored; empty when it can
};

// Every quarantine file of the folder in the order of the names, read from its first bytes
// only: each file whose name begins with four digits or ends with the extension. A file is
// read only when it is this user's own (root's for root) and no other user can write to it.
// Any other, and one whose path cannot be read (left by an earlier version, or damaged), is
// listed by its own name with no former path and the reason, so that it can be deleted.
// Lets window events run before each file. A folder that was refused lists nothing; its
// refusal says why.
std::vector<Entry> ListQuarantine(const QuarantineFolder& folder);

// Where a file goes back to: a folder (real or Windows form) and the file's name there,
// which may hold any byte but a slash.
struct Destination {
    std::string folder;
    std::string name;
};
// The place a stored former path names; nullopt for a path without a folder.
std::optional<Destination> FormerPlaceOf(const std::string& formerPath);

struct RestoreResult {
    enum class Outcome {
        Restored,
        QuarantineKept, // restored, but the quarantine file could not be deleted
        DestinationExists, // nothing written: a file is there and replacing was not allowed
        Failed, // nothing changed
    };
    Outcome outcome = Outcome::Failed;
    std::string reason;
    // The real path the file goes to, once the folder is known; what questions name.
    std::string destination;
};

// quarantineFile: a file of the quarantine folder, named as its listing names it; it is
// read and removed through the open folder, and refused unless the listing would read it.
// The destination folder must be a full path without "..", on a drive of the table when in
// Windows form. It is reached without following links, must belong to this user (or root)
// and must not be writable by other users; the file is written and named inside it.
[[nodiscard]] RestoreResult RestoreQuarantined(const QuarantineFolder& folder, const std::string& quarantineFile,
    const Destination& destination, bool replaceExisting, const StepHook& afterStep = {});

// Deletes a file of the quarantine folder, named as its listing names it, through the open
// folder, whoever owns it; a refused folder deletes nothing. Why it was not deleted, or
// empty once it is.
[[nodiscard]] std::string DeleteQuarantined(const QuarantineFolder& folder, const std::string& quarantineFile);

// The folder a user chose to restore to, resolved once, at the choice: the real path it
// names with every link on the way followed, so that the restore then reaches it without
// links. nullopt when it names no folder of this computer.
std::optional<std::string> ChosenFolder(const std::string& folder);

} // namespace basQuarantine
