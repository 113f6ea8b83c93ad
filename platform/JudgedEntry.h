#pragma once
// A judged file reached again to act on it: its folder is opened one component at a time
// without following a link anywhere on the way, its entry is never followed, and nothing
// is done unless the entry still holds the judged file, unchanged since it was judged.
#include "platform/JudgedFile.h"

#include <cstdint>
#include <functional>
#include <string>
#include <system_error>

namespace platform {

class JudgedEntry {
public:
    enum class State {
        Same,
        Gone, // nothing stands at the name any more
        Changed, // a link, another file, or the judged file written to since
        Unreachable, // the folder could not be opened; error() says why
    };

    explicit JudgedEntry(const JudgedFile& file);
    ~JudgedEntry();
    JudgedEntry(const JudgedEntry&) = delete;
    JudgedEntry& operator=(const JudgedEntry&) = delete;

    State check();
    // The judged file opened for reading when it is Same, else -1; the caller closes it.
    int openForRead(State& state);

    enum class Removal { Removed, Changed, Failed };
    // Clears its DOS attributes through a descriptor of the file itself, checks the entry
    // once more and removes the name from its folder.
    Removal remove();
    // How many names the file still had once remove() took this one away: they keep its bytes.
    std::uint64_t otherNames() const { return m_otherNames; }

    // Why the last call found the folder unreachable or failed.
    std::error_code error() const { return m_error; }

private:
    // A descriptor (O_PATH) of the entry itself, never followed, once it is the judged file;
    // -1 otherwise with the state it is in.
    int openEntry(State& state);

    JudgedFile m_file;
    std::string m_name;
    int m_folder = -1;
    std::error_code m_folderError;
    std::error_code m_error;
    std::uint64_t m_otherNames = 0;
};

// A seam for tests: a step that remove() runs once it found the entry to be the judged
// file and before it checks the entry once more and unlinks it, the moment another process
// could swap the entry. Returns the step it replaces.
using EntryStep = std::function<void()>;
EntryStep SetBeforeUnlinkStep(EntryStep step);

} // namespace platform
