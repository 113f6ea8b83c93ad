// Thunar's action list in the user's configuration folder.
#include "platform/desktop/ThunarActions.h"

#include "platform/StagedFile.h"
#include "platform/XdgFolders.h"

#include <fstream>
#include <iterator>

namespace platform::ThunarActions {

namespace {

    // Far beyond any list of actions a person keeps.
    constexpr std::uintmax_t MaxListBytes = 16 * 1024 * 1024;

    // This is used when neither the user nor any system folder has a list: an <actions> root with
    // no action.
    constexpr std::string_view EmptyList = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<actions>\n</actions>\n";

    std::filesystem::path userList() { return XdgConfigHome() / "Thunar" / "uca.xml"; }

    std::optional<std::string> readList(const std::filesystem::path& file)
    {
        std::error_code ec;
        const auto size = std::filesystem::file_size(file, ec);
        // file_size fails for a folder or a missing file, and a list over 16 MiB is refused before
        // it is read.
        if (ec || size > MaxListBytes)
            return std::nullopt;
        std::ifstream in(file, std::ios::binary);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // Reading to the end sets failbit along with eofbit, so only a failure before EOF counts.
        if (!in.eof() && in.fail())
            return std::nullopt;
        return text;
    }

    // What the user sees today: the own list, else the system's, else none.
    std::optional<std::string> currentList()
    {
        std::error_code ec;
        // An existing user list that cannot be read gives nothing rather than a system list, so
        // Install fails and does not hide the user's list.
        if (std::filesystem::exists(userList(), ec))
            return readList(userList());
        // System lists are tried in XDG_CONFIG_DIRS order; one that is unreadable or no action
        // list is skipped.
        for (const auto& folder : XdgConfigDirs()) {
            const auto system = folder / "Thunar" / "uca.xml";
            if (std::filesystem::exists(system, ec)) {
                if (auto text = readList(system); text && IsActionList(*text))
                    return text;
            }
        }
        return std::string(EmptyList);
    }

}

bool Install(const FileManagerAction& action)
{
    const auto list = currentList();
    // A user list that is unreadable or not an action list makes this return false with the file
    // untouched.
    const auto updated = list ? WithAction(*list, action) : std::nullopt;
    if (!updated)
        return false;
    std::error_code ec;
    std::filesystem::create_directories(userList().parent_path(), ec);
    // The result is written to the user's path even when it started from a system list, giving the
    // user a copy of their own.
    return !ReplaceFile(userList(), *updated);
}

bool Remove(const std::string& id)
{
    std::error_code ec;
    // With no user list, nothing of ours can be in it.
    if (!std::filesystem::exists(userList(), ec))
        return true;
    const auto list = readList(userList());
    if (!list)
        return false;
    const auto updated = WithoutAction(*list, id);
    // For a list that cannot be parsed, removal counts as done only when the id appears nowhere in
    // its text, as a plain substring.
    if (!updated)
        return list->find(id) == std::string::npos;
    // An unchanged list, for example one that never held our action, is not written again.
    return *updated == *list || !ReplaceFile(userList(), *updated);
}

} // namespace platform::ThunarActions
