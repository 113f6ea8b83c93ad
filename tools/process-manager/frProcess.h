#pragma once
// The process manager's window: a row per process with its icon, path, id and module
// count, the modules of one process under its row, and ending the selected process or
// every listed program that is packed or built on the forms runtime.
#include "platform/gui/MessageBoxes.h"
#include "tools/process-manager/clsGetIcon.h"
#include "tools/process-manager/clsScanProc.h"

#include <QIcon>
#include <QWidget>
#include <functional>
#include <map>
#include <memory>

class Button;
class QAction;
class QCheckBox;
class QFrame;
class QLabel;
class QMenu;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

class frProcess : public QWidget {
    Q_OBJECT
public:
    // The program's title, which its message boxes carry.
    static constexpr const char* Title = "Process";

    explicit frProcess(platform::MessageBoxes& boxes);
    ~frProcess() override;

    // Makes the scanner and the icon object and fills the list.
    void Form_Load();

    // The refresh routine: the list built anew from a scan. Asked for while a scan runs,
    // it cancels that scan and scans again once it has returned.
    void Refresh();
    void Check2_Click();
    void ListView1_ItemClick(QTreeWidgetItem* item);
    void OpenFolder();
    void mnSele_Click();
    void mnUpx_Click();
    void mnVb_Click();

    // Shows the pop-up menu at the pointer; tests pick an item in its place.
    std::function<void(QMenu&)> showPopup;

    QTreeWidget* ListView1;
    QFrame* Frame1;
    QCheckBox* Check1;
    QCheckBox* Check2;
    QLabel* Label1;
    QLabel* NUMPROC;
    Button* Button1;
    Button* Button2;
    Button* Button3;
    QPushButton* Command2;
    QPushButton* Command1;
    QPushButton* Command5;
    QMenu* mnMenu;
    QAction* mnSele;
    QAction* mnVb;
    QAction* mnUpx;

    // The scanner while the window is loaded.
    clsScanProc* scanner() const { return SCANPROC.get(); }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    // Tab moves only among the controls the user can see, and to "Show DLLs".
    bool focusNextPrevChild(bool next) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    void ShowMenu();
    void CurrentProcess(const std::string& name, const std::string& path, std::int32_t id, std::int32_t& modules);
    void CurrentModule(const std::string& name, const std::string& path);
    void DoneScanning(std::int32_t total);
    // Ends every listed process whose running file the test matches, after asking; the
    // count of those that ended goes before the message's text.
    void killMatching(bool (*matches)(const platform::ProcessEntry&, std::size_t), const std::string& kind,
        const std::string& message, bool passOverOwnFile);

    platform::MessageBoxes& m_boxes;
    std::unique_ptr<clsScanProc> SCANPROC;
    std::unique_ptr<clsGetIcon> m_icons;
    // One icon per process name, from the first of that name with a path.
    std::map<QString, QIcon> ImageList1;
    // The key of the one process whose modules are listed.
    QString m_expandedKey;
    bool m_inRefresh = false;
    bool m_refreshAgain = false;
    // Closing was asked for during a scan: the window goes once the scan has returned.
    bool m_unloadPending = false;
};
