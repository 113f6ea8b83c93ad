// Folder chooser through the desktop's folder dialog. It is given no root, so it opens at
// the top of the drives, the root of drive C:.
#include "platform/Drives.h"
#include "platform/gui/AnsiText.h"
#include "platform/gui/FileDialogs.h"
#include "platform/gui/FolderChooser.h"

namespace platform {

namespace {

    class DesktopFolderChooser final : public FolderChooser {
    public:
        std::optional<std::string> chooseFolder(QWidget* owner, const std::string& title) override
        {
            const auto top = DriveTable::current().toLinux("C:\\").value_or(std::filesystem::path("/"));
            const QStringList chosen = ChooseInFileDialog(
                { owner, FromAnsi(title), QString::fromStdString(top.string()), QFileDialog::Directory, {} });
            if (chosen.isEmpty() || chosen.front().isEmpty())
                return std::nullopt;
            return DriveTable::current().toWindows(std::filesystem::path(chosen.front().toStdString()));
        }
    };

}

std::unique_ptr<FolderChooser> MakeDesktopFolderChooser() { return std::make_unique<DesktopFolderChooser>(); }

} // namespace platform
