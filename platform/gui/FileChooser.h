#pragma once
// Open-file chooser: asks the user for one existing file and hands it back in Windows
// form, or as its real path when no drive holds it.
#include <memory>
#include <optional>
#include <string>

class QWidget;

namespace platform {

class FileChooser {
public:
    virtual ~FileChooser() = default;
    // Empty when the user cancels. The dialog stands over its owner, the window that asks.
    virtual std::optional<std::string> chooseFile(QWidget* owner) = 0;
};

std::unique_ptr<FileChooser> MakeDesktopFileChooser();

} // namespace platform
