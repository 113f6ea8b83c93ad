#pragma once
// The chooser control's dialogs on the desktop: the platform's folder chooser and the
// desktop's open-file dialog, with paths handed back in Windows form.
#include "controls/unidialog/CommonDialogs.h"

#include <memory>
#include <string>
#include <vector>

namespace platform {
class FolderChooser;
}

class DesktopCommonDialogs final : public CommonDialogs {
public:
    DesktopCommonDialogs();
    ~DesktopCommonDialogs() override;

    FolderDialogAnswer showFolderDialog(const FolderDialogRequest& request) override;
    OpenDialogAnswer showOpenDialog(const OpenDialogRequest& request) override;

    // "Text files\0*.txt;*.log\0" as the desktop dialog's "Text files (*.txt *.log)".
    static std::vector<std::string> desktopFilters(const std::string& filter);
    // The file buffer the open-file dialog leaves for the chosen Windows-form paths.
    static std::string fileBuffer(const std::vector<std::string>& paths);

private:
    std::unique_ptr<platform::FolderChooser> m_folderChooser;
};
