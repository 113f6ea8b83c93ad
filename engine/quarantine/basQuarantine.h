#pragma once
// Quarantine store: moves a file into the quarantine folder as a ".Ovqr" file, lists the
// folder, and restores a quarantined file. No step ever loses the file: the source goes
// only once its quarantine file is on the disk and reads back to the same bytes, and a
// quarantine file goes only once its restored file is.
#include "engine/quarantine/basRandomNum.h"

#include <cstdint>
#include <functional>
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
        Failed, // nothing changed: the source is where it was
    };
    Outcome outcome = Outcome::Failed;
    std::string quarantinePath;
    std::string reason; // why it failed
};

// folder: the quarantine folder (Windows form); it must exist.
QuarantineResult QuarantineFile(const std::string& folder, const std::string& source, basRandomNum::Generator& random,
    const StepHook& afterStep = {});

struct Entry {
    std::string name; // the former path after its last backslash
    std::string formerPath;
    std::string quarantinePath;
};

// Every quarantine file of the folder in the order of the names, read from its first bytes
// only; names that do not begin with four digits, files too short to hold the path and
// temporary files are left out. Lets window events run before each file.
std::vector<Entry> ListQuarantine(const std::string& folder);

struct RestoreResult {
    enum class Outcome {
        Restored,
        QuarantineKept, // restored, but the quarantine file could not be deleted
        DestinationExists, // nothing written: a file is there and replacing was not allowed
        Failed, // nothing changed
    };
    Outcome outcome = Outcome::Failed;
    std::string reason;
};

// The destination must be a full path on a drive of the table, without "..".
RestoreResult RestoreQuarantined(const std::string& quarantineFile, const std::string& destination,
    bool replaceExisting, const StepHook& afterStep = {});

} // namespace basQuarantine
