// Folder chooser through the desktop's folder dialog. It is given no root, so it opens at
// the top of the drives, the root of drive C:.
#include "platform/Drives.h"
#include "platform/gui/AnsiText.h"
#include "platform/gui/FolderChooser.h"

#include <QApplication>
#include <QFileDialog>

namespace platform {

namespace {

    class DesktopFolderChooser final : public FolderChooser {
    public:
        std::optional<std::string> chooseFolder(const std::string& title) override
        {
            const auto top = DriveTable::current().toLinux("C:\\").value_or(std::filesystem::path("/"));
            const QString folder = QFileDialog::getExistingDirectory(
                QApplication::activeWindow(), FromAnsi(title), QString::fromStdString(top.string()));
            if (folder.isEmpty())
                return std::nullopt;
            return DriveTable::current().toWindows(std::filesystem::path(folder.toStdString()));
        }
    };

}

std::unique_ptr<FolderChooser> MakeDesktopFolderChooser() { return std::make_unique<DesktopFolderChooser>(); }

} // namespace platform
