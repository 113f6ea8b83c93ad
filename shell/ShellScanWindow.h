#pragma once
// The scan engine's view of the windows: the setting check boxes, the scan labels and
// the two result lists. Each use of the main window goes through the program, so a
// closed main window is loaded first.
#include "engine/scan/ScanWindow.h"

class Program;
class QLabel;
class QTreeWidgetItem;

class ShellScanWindow final : public ScanWindow {
public:
    explicit ShellScanWindow(Program& program)
        : m_program(program)
    {
    }

    bool settingChecked(int index) override;
    void addDetectionRow(ResultList list, const std::string& name, const std::string& shownPath,
        const std::string& realPath, const std::string& size, const std::string& status, std::int32_t icon,
        std::int32_t threshold) override;
    std::int32_t rowCount(ResultList list) override;
    void setLabel(ScanLabel label, const std::string& text) override;
    std::string label(ScanLabel label) override;
    void setLabelColour(ScanLabel label, std::uint32_t colour) override;
    void showMessage(const std::string& text, const std::string& title, std::int32_t style) override;
    void reportFileError(const std::string& path, const std::string& reason) override;

    // The file a detection row was found in, which the fix actions act on.
    static std::string RealPath(const QTreeWidgetItem& row);

private:
    QLabel* labelOf(ScanLabel label);

    Program& m_program;
};
