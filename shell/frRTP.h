#pragma once
// The protection window: the list of real-time detections. It is loaded with the
// main window's first list set-up and stays loaded, hidden, until the program ends.
#include <QWidget>

#include <array>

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

    ListView* lvRTP;
    // "Quarantine All", "Quarantine Selected", "Delect All", "Delete Selected".
    std::array<QPushButton*, 4> kvbutton;
    QPushButton* cClose;
    QMenu* mnlvRTP;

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

    Program& m_program;
};
