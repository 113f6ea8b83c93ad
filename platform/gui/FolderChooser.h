#pragma once
// Folder chooser: asks the user for a folder and hands it back in Windows form.
#include <memory>
#include <optional>
#include <string>

namespace platform {

class FolderChooser {
public:
    virtual ~FolderChooser() = default;
    // Empty when the user cancels.
    virtual std::optional<std::string> chooseFolder(const std::string& title) = 0;
};

std::unique_ptr<FolderChooser> MakeDesktopFolderChooser();

} // namespace platform
