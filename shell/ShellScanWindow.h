#pragma once
// The scan engine's view of the windows: the setting check boxes, the scan labels and
// the two result lists. Outside a scan each use of the main window goes through the
// program, so a closed main window is loaded first.
#include "engine/scan/ScanWindow.h"
#include "shell/FileFailures.h"

#include <cstdint>
#include <optional>

class Program;
class frMain;
class QLabel;
class QTreeWidgetItem;

class ShellScanWindow final : public ScanWindow {
public:
    explicit ShellScanWindow(Program& program)
        : m_program(program)
    {
    }

    bool settingChecked(Switch which) override;
    void addDetectionRow(ResultList list, const std::string& name, const std::string& shownPath,
        const platform::JudgedFile& file, const std::string& size, const std::string& status, std::int32_t icon,
        std::int32_t threshold) override;
    std::int32_t rowCount(ResultList list) override;
    void setLabel(ScanLabel label, const std::string& text) override;
    std::string label(ScanLabel label) override;
    void setLabelColour(ScanLabel label, std::uint32_t colour) override;
    void showMessage(const std::string& text, const std::string& title, std::int32_t style) override;
    // Outside a scan (a real-time pass) nothing is kept: no report would tell it.
    void reportFileError(const std::string& path, const std::string& reason) override;
    void reportFolderError(const std::string& path, const std::string& reason) override;
    std::string unreadReport() override;

    // The file a detection row was found in, which the fix actions act on.
    static std::optional<platform::JudgedFile> JudgedFileOf(const QTreeWidgetItem& row);

    // For its lifetime the engine's uses of the main window go to the window a scan runs
    // in, even once that window has been closed: ending a scan cut short by a close must
    // not load a new main window, whose start-up would run again and reset the counts.
    // What could not be read is gathered anew for it. The window must outlive the scope.
    class ScanScope {
    public:
        ScanScope(ShellScanWindow& scanWindow, frMain& window);
        ~ScanScope();
        ScanScope(const ScanScope&) = delete;
        ScanScope& operator=(const ScanScope&) = delete;

    private:
        ShellScanWindow& m_scanWindow;
        frMain* m_outer;
    };

private:
    frMain& mainWindow();
    QLabel* labelOf(ScanLabel label);

    struct Unread {
        FileFailures entries { "File[s] or Folder[s]" };
        std::int64_t files = 0;
        std::int64_t folders = 0;
        // The file told last: one whose check failed after another could not answer is
        // told twice in a row, and counted once.
        std::string lastFile;
    };

    Program& m_program;
    // The window of the innermost scan running, if any.
    frMain* m_scanningWindow = nullptr;
    // What the scan running could not read.
    Unread m_unread;
};
