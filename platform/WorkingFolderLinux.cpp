// The working folder on Linux: mkdtemp below the runtime folder or the temporary folder,
// removed by the process that made it when it exits.
#include "platform/WorkingFolder.h"

#include "platform/XdgFolders.h"

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <unistd.h>
#include <vector>

namespace platform {

namespace {

    struct Folder {
        std::filesystem::path path;
        pid_t owner = 0;
        std::uint64_t issued = 0;
    };

    Folder& folder()
    {
        static Folder instance;
        return instance;
    }

    // The runtime folder is the user's own and lives in memory; when it is not named, is not
    // private, or cannot take the folder, the temporary folders are tried.
    std::error_code make(Folder& into)
    {
        std::vector<std::filesystem::path> parents = TemporaryFolders();
        if (auto runtime = PrivateRuntimeFolder())
            parents.insert(parents.begin(), std::move(*runtime));
        std::error_code error;
        for (const auto& parent : parents) {
            std::string pattern = (parent / "orvalis-XXXXXX").string();
            if (!::mkdtemp(pattern.data())) {
                error = std::error_code(errno, std::generic_category());
                continue;
            }
            into.path = pattern;
            into.owner = ::getpid();
            std::atexit(RemoveWorkingFolder);
            return {};
        }
        return error;
    }

} // namespace

std::error_code OpenWorkingFolder()
{
    // A forked child makes a folder of its own rather than share its parent's.
    Folder& made = folder();
    return made.path.empty() || made.owner != ::getpid() ? make(made) : std::error_code();
}

WorkingFile NewWorkingFile(std::string_view name)
{
    if (const std::error_code error = OpenWorkingFolder())
        return { {}, error };
    Folder& made = folder();
    std::string file = std::to_string(++made.issued);
    file += '-';
    file += name;
    return { (made.path / file).string(), {} };
}

// A child forked without a new program runs the exit handlers too; only the process that
// made the folder removes it.
void RemoveWorkingFolder()
{
    Folder& made = folder();
    if (made.path.empty() || made.owner != ::getpid())
        return;
    std::error_code ignored;
    std::filesystem::remove_all(made.path, ignored);
    made.path.clear();
}

} // namespace platform
