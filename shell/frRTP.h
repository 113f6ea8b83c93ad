#pragma once
// The protection window: the list of real-time detections. It is loaded with the
// main window's first list set-up and stays loaded, hidden, until the program ends.
#include "shell/EngineWork.h"
#include "shell/rtp_mode.h"

#include <QPointer>
#include <QWidget>
#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace platform {
class FolderWindows;
}
class Program;
class ListView;
class QAction;
class QMenu;
class QPushButton;
struct DetectionCommand;

class frRTP : public QWidget {
    Q_OBJECT
public:
    explicit frRTP(Program& program);

    void Form_Load();

    // The tray menu.
    void mnOP_Click();
    void mnROS_Click();
    void mnEP_Click();
    void mnAbout_Click();
    // "Exit Aplication".
    void mnEA_Click();
    // A tool of the Tools submenu: its program file in the program folder.
    void StartTool(const char* fileName);
    // A left double click on the tray icon.
    void TrayIcon_DoubleClick();
    // "Close": empties the list and hides the window.
    void cClose_Click();
    // Shows the main window, loading it when it is closed.
    void ShowMainWindow();
    // 1 for a folder, 0 for a file, -1 when the path's attributes cannot be read.
    static std::int16_t IsFolder(const std::string& path);

    // The watchers: one per open file-manager window, each keyed by its window and
    // free again once that window closes. Element 0 always exists.
    void CompactObject();
    void AddIEObj(std::size_t index);
    // -1 when a watcher watches the window of this key.
    std::int16_t FindID(const std::string& key) const;
    void ShellIE_WindowRegistered();
    void Intip();
    void rtp_mode1_PathChange(std::size_t index, const std::string& path);

    ListView* lvRTP;
    // "Quarantine All", "Quarantine Selected", "Delect All", "Delete Selected".
    std::array<QPushButton*, 4> kvbutton;
    QPushButton* cClose;
    QMenu* mnlvRTP;
    std::vector<std::unique_ptr<rtp_mode>> rtp_mode1;
    std::unique_ptr<platform::FolderWindows> ShellIE;

    QMenu* mnFile;
    QAction* mnOP;
    QAction* mnROS;
    QAction* mnEP;
    QMenu* mnTools;
    QAction* mnSetting;
    QAction* mnAbout;
    QAction* mnHelp;
    QAction* mnEA;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildTrayMenu();
    void run(const DetectionCommand& command);
    rtp_mode* watcherOf(const std::string& key);
    // A free watcher, or a new element when every one watches a window.
    std::size_t freeWatcher();
    void runRealtimePass(const std::string& path, const EngineWork::Walking& walking, const QPointer<frRTP>& alive);
    void showDetections();

    Program& m_program;
    // -1 while the watchers are rebuilt.
    std::int16_t m_busy = 0;
    // Folders whose pass waits for the running one; a pass never starts inside another.
    std::deque<std::string> m_pendingPasses;
    bool m_passRunning = false;
};
