#pragma once
// Open-file chooser: asks the user for one existing file and hands it back in Windows
// form, or as its real path when no drive holds it.
#include <memory>
#include <optional>
#include <string>

namespace platform {

class FileChooser {
public:
    virtual ~FileChooser() = default;
    // Empty when the user cancels.
    virtual std::optional<std::string> chooseFile() = 0;
};

std::unique_ptr<FileChooser> MakeDesktopFileChooser();

} // namespace platform
