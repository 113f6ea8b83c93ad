// Folder picker with an edit box, in the new dialog style.
#include "shell/basBFF.h"

#include "controls/unidialog/CommonDialogs.h"

namespace basBFF {

namespace {

    constexpr std::uint32_t EditBoxNewStyle = 0x50;

}

std::string BrowseForFolder(CommonDialogs& dialogs, QWidget* owner, const std::string& title)
{
    FolderDialogRequest request;
    request.owner = owner;
    request.title = title;
    request.flags = EditBoxNewStyle;
    const FolderDialogAnswer answer = dialogs.showFolderDialog(request);
    if (answer.outcome != FolderDialogAnswer::Outcome::Chosen)
        return {};
    return SplitAtNul(answer.path).front();
}

} // namespace basBFF
