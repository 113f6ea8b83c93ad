// File chooser through the desktop's open-file dialog, with no title and no filter. Given
// no folder of its own it opens in the program's current folder, as the common dialog
// does, never in a folder remembered from another program's dialog.
#include "platform/Drives.h"
#include "platform/gui/FileChooser.h"
#include "platform/gui/FileDialogs.h"

#include <QDir>

namespace platform {

namespace {

    class DesktopFileChooser final : public FileChooser {
    public:
        std::optional<std::string> chooseFile(QWidget* owner) override
        {
            const QStringList chosen
                = ChooseInFileDialog({ owner, QString(), QDir::currentPath(), QFileDialog::ExistingFile, {} });
            if (chosen.isEmpty() || chosen.front().isEmpty())
                return std::nullopt;
            const std::filesystem::path path(chosen.front().toStdString());
            if (auto windows = DriveTable::current().toWindows(path))
                return windows;
            return path.string();
        }
    };

}

std::unique_ptr<FileChooser> MakeDesktopFileChooser() { return std::make_unique<DesktopFileChooser>(); }

} // namespace platform
