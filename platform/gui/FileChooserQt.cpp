// File chooser through the desktop's open-file dialog, with no title and no filter.
#include "platform/Drives.h"
#include "platform/gui/FileChooser.h"

#include <QApplication>
#include <QFileDialog>

namespace platform {

namespace {

    class DesktopFileChooser final : public FileChooser {
    public:
        std::optional<std::string> chooseFile() override
        {
            const QString file = QFileDialog::getOpenFileName(QApplication::activeWindow());
            if (file.isEmpty())
                return std::nullopt;
            const std::filesystem::path path(file.toStdString());
            if (auto windows = DriveTable::current().toWindows(path))
                return windows;
            return path.string();
        }
    };

}

std::unique_ptr<FileChooser> MakeDesktopFileChooser() { return std::make_unique<DesktopFileChooser>(); }

} // namespace platform
