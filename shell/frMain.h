#pragma once
// The main window: six pages in one page area, the page buttons, the lists and the
// hidden controls that the engine and the other windows use as working storage.
#include "engine/switches/Switches.h"

#include <QWidget>
#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QPushButton;
class QTimer;
class QTreeWidgetItem;
class LinkLabel;
class ListView;
class PageButton;
class ProgressBar;
class SettingCheckBox;
class UniDialog;
class Program;

class frMain : public QWidget {
    Q_OBJECT
public:
    explicit frMain(Program& program);

    void Form_Load();
    void Form_Unload();

    // Page buttons and the hidden page routine.
    void dcButton1_Click();
    void dcButton2_Click();
    void dcButton3_Click();
    void dcButton4_Click();
    void dcButtonHelp_Click();
    void dcButtonAbout_Click();
    void Menu_Click(std::int16_t index);
    void cmdVResult_Click();
    void cmdBack_Click();
    void cmdZKMBTeam_Click();
    // "Save" of the Setting page.
    void cmdSSet_Click();
    // The on-demand scan: 0 Full, 1 Quick, 2 Custom (the pending path, else a chosen
    // folder). Returns once the report is closed.
    void Scan_Click(std::int16_t index);
    // The older Quick Scan: counts and scans the Quick Scan folders, only while no scan
    // runs, keeping the counts and rows it finds; no report.
    void RunQuickScanOld();
    void cmdStop_Click();
    void cmdSkip_Click();
    void cmdPause_Click();
    void tmBuff_Timer();
    // The removable-drive poll.
    void tmFD_Timer();
    void tmSpeed_Timer();
    // "Update", lLink1 and lLink2: the maker's web page.
    void OpenMakerPage();
    // Both links blue again, as before the mouse passed over them.
    void SetLinksBlue();
    // The quarantine list's commands.
    void mnRSel_Click();
    void mnRSelTo_Click();
    void mnDeleteQ_Click();
    void mnDeleteSelQ_Click();
    // The tools page: the process list's commands and the drive-lock panel.
    void mnKillProc_Click();
    void mnPause_Click();
    void mnResProc_Click();
    void mnRefreshP_Click();
    void mnExpProc_Click();
    void cNextM1_Click();
    void cBackM1_Click();
    void lvHarbex_ItemCheck(QTreeWidgetItem* item);
    void cLock_Click();
    void cULock_Click();

    std::int16_t ToolPageIndex = 0;

    QLabel* Label19;
    PageButton* dcButton1;
    PageButton* dcButton2;
    PageButton* dcButton3;
    PageButton* dcButton4;
    PageButton* dcButtonAbout;
    PageButton* dcButtonHelp;
    QWidget* Picture1;

    // Pages.
    QWidget* PictureHome;
    QWidget* Menu0; // Scan
    QWidget* Menu1; // Tools
    QWidget* Menu2; // Setting
    QWidget* Menu3; // Quarantine
    QWidget* Menu4; // Update

    // Home page.
    QLabel* Label999;
    QLabel* Label14;
    QLabel* Label15;
    QLabel* Label17;
    QLabel* Label18;

    // Scan page.
    std::array<QWidget*, 2> picScan;
    std::array<QPushButton*, 3> Scan;
    QWidget* picDetail;
    ProgressBar* pScan;
    QLabel* lSpeed;
    QLabel* lRem;
    QLabel* lScanned;
    QLabel* lIgnored;
    QLabel* lInFile;
    QLabel* lTime;
    QLabel* lblFile;
    QPushButton* cmdPause;
    QPushButton* cmdStop;
    QPushButton* cmdSkip;
    QPushButton* cmdVResult;
    QPushButton* cmdBack;
    ListView* lvMal;

    // Setting page: the check box that shows a switch.
    SettingCheckBox& switchBox(Switch which) const;
    QPushButton* cmdSSet;
    QPushButton* kvbutton12;

    // Quarantine page.
    ListView* lvQuar;

    // Update page.
    ListView* lvVirLst;
    QLabel* lDB;
    QLabel* Label2;
    QLabel* Label5;
    QPushButton* kvbutton2;
    QPushButton* cmdZKMBTeam;

    // Tools page.
    std::array<QWidget*, 2> picTool;
    ListView* lvProcess;
    ListView* lvHarbex;
    QPushButton* cBackM1;
    QPushButton* cNextM1;
    QPushButton* cLock;
    QPushButton* cULock;

    // Outside the visible area.
    LinkLabel* lLink1;
    LinkLabel* lLink2;
    std::array<QPushButton*, 5> Menu;
    QPushButton* kvbuttonHome;

    // Hidden working controls.
    QLineEdit* Text1;
    QListWidget* drvList;
    QLabel* picBuff;
    // pic1 to pic7: 16 x 16 icon pictures.
    std::array<QLabel*, 7> pic;
    UniDialog* udScan;
    QTimer* tmBuff;
    QTimer* tmSpeed;
    QTimer* tmFD;

    // Pop-up menus of the lists, filled by their commands.
    QMenu* mnLvMal;
    QMenu* mnlvQuar;
    QMenu* mnlvProcess;

protected:
    void closeEvent(QCloseEvent* event) override;
    // Tab moves only among the controls the user can see: the form keeps some outside the
    // window and its pages out of sight.
    bool focusNextPrevChild(bool next) override;

private:
    void buildFrame();
    void buildHiddenControls();
    void buildOutsideControls();
    void buildHomePage();
    void buildScanPage();
    void buildSettingPage();
    void buildQuarantinePage();
    void buildUpdatePage();
    void buildToolsPage();
    void buildListMenus();
    // Items of a pop-up menu; an item without a name is a separator.
    struct MenuItem {
        const char* name;
        const char* caption;
        void (frMain::*handler)();
    };
    void addMenuItems(QMenu& menu, std::initializer_list<MenuItem> items);
    void buildToolCommands();
    // Pauses (resume false) or resumes the process of every selected row.
    void pauseSelectedProcesses(bool resume);
    // Locks (or unlocks) every checked drive and shows the lists afresh.
    void lockCheckedDrives(bool lock, QPushButton* done);
    void deleteQuarantineFiles(bool selectedOnly);
    void showPage(QWidget* page);
    void showScanButtons(bool shown);
    void followProtection(bool on);
    std::vector<std::string> scanRoots(std::int16_t index, bool& chosen);

    Program& m_program;
    // The control array ck(0) to ck(7); ck(0) is never shown.
    std::array<SettingCheckBox*, Switches.size() + 1> ck;
    // True while Scan_Click runs its passes.
    bool m_scanning = false;
    // The window was closed while Scan_Click ran its passes.
    bool m_closedDuringScan = false;
};
