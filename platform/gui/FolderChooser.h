#pragma once
// Folder chooser: asks the user for a folder and hands it back in Windows form.
#include <memory>
#include <optional>
#include <string>

class QWidget;

namespace platform {

class FolderChooser {
public:
    virtual ~FolderChooser() = default;
    // Empty when the user cancels. The dialog stands over its owner, the window that asks.
    virtual std::optional<std::string> chooseFolder(QWidget* owner, const std::string& title) = 0;
};

std::unique_ptr<FolderChooser> MakeDesktopFolderChooser();

} // namespace platform
