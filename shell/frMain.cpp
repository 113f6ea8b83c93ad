// The main window's frame, page buttons, hidden controls and page switching.
#include "shell/frMain.h"

#include "controls/unidialog/UniDialog.h"
#include "engine/drives/basGetPath.h"
#include "platform/gui/ClassicFonts.h"
#include "platform/gui/ControlSight.h"
#include "platform/gui/ProgramIcons.h"
#include "platform/gui/ScreenPlacement.h"
#include "platform/gui/SightedAccessible.h"
#include "platform/gui/Twips.h"
#include "shell/Artwork.h"
#include "shell/Controls.h"
#include "shell/LinkLabel.h"
#include "shell/ListView.h"
#include "shell/PageButton.h"
#include "shell/PageServices.h"
#include "shell/Program.h"
#include "shell/SettingCheckBox.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTimer>

namespace {

constexpr const char* MakerAddress = "https://orvalis.example/";

QTimer* addTimer(QObject* parent, const QString& name, int interval)
{
    auto* timer = new QTimer(parent);
    timer->setObjectName(name);
    timer->setInterval(interval);
    return timer;
}

}

// Builds every control, then opens the home page. The order matters: buildFrame makes Picture1 and
// dcButton4, which the pages use as parent and accessible name. The page builders make lvMal,
// lvQuar and lvProcess, which buildHiddenControls connects to their menus. showPage needs all six
// pages to exist.
frMain::frMain(Program& program)
    : QWidget(nullptr,
        Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
            | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint)
    , m_program(program)
{
    // Runs before the first control is built, so every control below is created after the factory
    // is installed.
    platform::SightedAccessible::InstallFactory();
    setObjectName(QStringLiteral("frMain"));
    // Closing deletes the window, but closeEvent clears this flag while a scan runs so the scan
    // command can finish on a live object.
    setAttribute(Qt::WA_DeleteOnClose);
    buildFrame();
    buildHomePage();
    buildScanPage();
    buildSettingPage();
    buildQuarantinePage();
    buildUpdatePage();
    buildToolsPage();
    buildOutsideControls();
    buildHiddenControls();
    showPage(PictureHome);
    // Connected last, once Label18 and the check boxes exist, since followProtection writes to
    // both.
    connect(&m_program.protectionSwitch, &ProtectionSwitch::changed, this, &frMain::followProtection);
}

// Mirrors the protection switch in two places: the home page label's text and colour, and the
// Setting page check box, whose value is 1 for on and 0 for off.
void frMain::followProtection(bool on)
{
    Label18->setText(on ? QStringLiteral("Enable") : QStringLiteral("Disable"));
    setTextColour(Label18, on ? 0x00FF00 : 0x0000FF);
    switchBox(Switch::Protection).setValue(on ? 1 : 0);
}

// The declaration's checkBox value is used as an unchecked index, so it must lie within the
// Switches.size() + 1 entries of ck.
SettingCheckBox& frMain::switchBox(Switch which) const
{
    return *ck[static_cast<std::size_t>(Declared(which).checkBox)];
}

void frMain::buildFrame()
{
    // The size is fixed first, because the background brush below is drawn to size() and the
    // centring uses it.
    setFixedSize(px(11745), px(6420));
    platform::CentreOnScreen(*this);
    setWindowIcon(ProgramIcons::Suite());
    setFont(platform::ClassicFont(platform::Face::Arial, 8.25));
    QPalette picture = palette();
    picture.setBrush(QPalette::Window, Artwork::background(size()));
    setPalette(picture);
    setAutoFillBackground(true);

    Label19 = addLabel(
        this, QStringLiteral("Label19"), QStringLiteral("Orvalis Antivirus"), twipsRect(240, 120, 9000, 960));
    Label19->setFont(platform::ClassicFont(platform::Face::TimesNewRoman, 36));
    setTextColour(Label19, 0xFFFFFF);

    // The four page buttons stand in a column right of the page area, each 1320 twips below the
    // last (1185 high plus a 135 gap): 1200, 2520, 3840, 5160. Quarantine is created before
    // Setting but sits above it.
    dcButton1 = new PageButton(this, QStringLiteral("dcButton1"), QStringLiteral("Home"));
    dcButton1->setGeometry(twipsRect(9600, 1200, 2055, 1185));
    dcButton2 = new PageButton(this, QStringLiteral("dcButton2"), QStringLiteral("Scan"));
    dcButton2->setGeometry(twipsRect(9600, 2520, 2055, 1185));
    dcButton4 = new PageButton(this, QStringLiteral("dcButton4"), QStringLiteral("Quarantine"));
    dcButton4->setGeometry(twipsRect(9600, 3840, 2055, 1185));
    dcButton3 = new PageButton(this, QStringLiteral("dcButton3"), QStringLiteral("Setting"));
    dcButton3->setGeometry(twipsRect(9600, 5160, 2055, 1185));
    connect(dcButton1, &QAbstractButton::clicked, this, &frMain::dcButton1_Click);
    connect(dcButton2, &QAbstractButton::clicked, this, &frMain::dcButton2_Click);
    connect(dcButton3, &QAbstractButton::clicked, this, &frMain::dcButton3_Click);
    connect(dcButton4, &QAbstractButton::clicked, this, &frMain::dcButton4_Click);

    // This is the page area, and every page is its child, so it must exist before the page
    // builders run. Its right edge at 9435 twips lies left of the buttons at 9600.
    Picture1 = addPanel(this, QStringLiteral("Picture1"), twipsRect(0, 1200, 9435, 5175));
}

void frMain::buildOutsideControls()
{
    // These controls sit at a left of 11880 twips or more, past the window's fixed width of 11745,
    // so they are never in view.
    dcButtonAbout = new PageButton(this, QStringLiteral("dcButtonAbout"), QStringLiteral("About"));
    dcButtonAbout->setGeometry(twipsRect(11880, 1200, 2055, 1185));
    // dcButtonHelp carries the caption Update and opens Menu4.
    dcButtonHelp = new PageButton(this, QStringLiteral("dcButtonHelp"), QStringLiteral("Update"));
    dcButtonHelp->setGeometry(twipsRect(11880, 2520, 2055, 1185));
    connect(dcButtonAbout, &QAbstractButton::clicked, this, &frMain::dcButtonAbout_Click);
    connect(dcButtonHelp, &QAbstractButton::clicked, this, &frMain::dcButtonHelp_Click);

    lLink1 = new LinkLabel(this, QStringLiteral("lLink1"), QString::fromLatin1(MakerAddress));
    lLink1->setGeometry(twipsRect(11880, 3960, 3600, 255));
    lLink2 = new LinkLabel(this, QStringLiteral("lLink2"), QStringLiteral("Orvalis Antivirus"));
    lLink2->setGeometry(twipsRect(11880, 4320, 3600, 255));
    connect(lLink1, &LinkLabel::clicked, this, &frMain::OpenMakerPage);
    connect(lLink2, &LinkLabel::clicked, this, &frMain::OpenMakerPage);

    // The captions follow the cases of Menu_Click: 0 Scan, 1 Tools, 2 Setting, 3 Quarantine, 4
    // Update. Each button sits 600 twips below the last, from a top of 1200 for index 0 to 3600
    // for index 4.
    const std::array<const char*, 5> captions = { "Scan", "Tools", "Setting", "Quarantine", "Update" };
    for (std::size_t i = 0; i < Menu.size(); ++i) {
        Menu[i] = addButton(this, QStringLiteral("Menu(%1)").arg(i), QString::fromLatin1(captions[i]),
            twipsRect(15600, 1200 + static_cast<int>(i) * 600, 1455, 495));
        Menu[i]->setVisible(false);
        // The index is copied into each lambda, so every button reports its own position.
        const auto index = static_cast<std::int16_t>(i);
        connect(Menu[i], &QPushButton::clicked, this, [this, index] { Menu_Click(index); });
    }
    kvbuttonHome
        = addButton(this, QStringLiteral("kvbuttonHome"), QStringLiteral("Home"), twipsRect(15600, 4320, 1455, 495));
    kvbuttonHome->setVisible(false);
}

void frMain::buildHiddenControls()
{
    Text1 = new QLineEdit(QStringLiteral("100000"), this);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setVisible(false);
    drvList = new QListWidget(this);
    drvList->setObjectName(QStringLiteral("drvList"));
    drvList->setVisible(false);
    // picBuff's rectangle is in pixels, not twips like the visible controls.
    picBuff = addLabel(this, QStringLiteral("picBuff"), QString(), QRect(0, 0, 32, 32));
    picBuff->setVisible(false);

    // The pictures follow the order of pic: pic1 to pic4 hold status icons 0 to 3, pic5 the
    // quarantine icon, pic6 the drive icon and pic7 the locked-drive icon.
    const std::array<QPixmap, 7> pictures = { Artwork::statusIcon(0), Artwork::statusIcon(1), Artwork::statusIcon(2),
        Artwork::statusIcon(3), Artwork::quarantineIcon(), Artwork::driveIcon(), Artwork::lockedDriveIcon() };
    for (std::size_t i = 0; i < pic.size(); ++i) {
        // Object names count from 1 while the array counts from 0, so pic[0] is named pic1.
        pic[i] = addLabel(this, QStringLiteral("pic%1").arg(i + 1), QString(), QRect(0, 0, 16, 16));
        pic[i]->setPixmap(pictures[i]);
        pic[i]->setVisible(false);
    }
    udScan = new UniDialog(m_program.dialogs(), this);
    udScan->setObjectName(QStringLiteral("udScan"));
    udScan->InitProperties();
    udScan->setFileFlags(2621444);
    udScan->setFolderFlags(835);
    udScan->setFolderMessage("Choose a Path ...");
    udScan->setVisible(false);

    // All three timers are created stopped. Once started, tmBuff and tmSpeed tick every second and
    // tmFD every four seconds; tmFD_Timer stops tmFD in a command-line instance.
    tmBuff = addTimer(this, QStringLiteral("tmBuff"), 1000);
    tmSpeed = addTimer(this, QStringLiteral("tmSpeed"), 1000);
    tmFD = addTimer(this, QStringLiteral("tmFD"), 4000);
    connect(tmBuff, &QTimer::timeout, this, &frMain::tmBuff_Timer);
    connect(tmSpeed, &QTimer::timeout, this, &frMain::tmSpeed_Timer);
    connect(tmFD, &QTimer::timeout, this, &frMain::tmFD_Timer);

    // The menus must exist before buildListMenus and buildToolCommands fill them.
    mnLvMal = new QMenu(this);
    mnLvMal->setObjectName(QStringLiteral("mnLvMal"));
    mnlvQuar = new QMenu(this);
    mnlvQuar->setObjectName(QStringLiteral("mnlvQuar"));
    mnlvProcess = new QMenu(this);
    mnlvProcess->setObjectName(QStringLiteral("mnlvProcess"));
    buildListMenus();
    buildToolCommands();
    // Each menu is the connection's context object, so the connection ends if the menu is deleted.
    // The menu pops up at the point the list reports.
    connect(lvMal, &ListView::contextMenuAt, mnLvMal, [this](const QPoint& at) { mnLvMal->popup(at); });
    connect(lvQuar, &ListView::contextMenuAt, mnlvQuar, [this](const QPoint& at) { mnlvQuar->popup(at); });
    connect(lvProcess, &ListView::contextMenuAt, mnlvProcess, [this](const QPoint& at) { mnlvProcess->popup(at); });
}

// Shows exactly the page given and hides the other five; a widget that is none of the six hides
// them all. For example, showPage(Menu3) leaves only the quarantine page visible.
void frMain::showPage(QWidget* page)
{
    for (QWidget* each : { PictureHome, Menu0, Menu1, Menu2, Menu3, Menu4 })
        each->setVisible(each == page);
}

bool frMain::focusNextPrevChild(bool next) { return platform::FocusNextInSight(*this, next); }

void frMain::dcButton1_Click() { showPage(PictureHome); }

// Opens the scan page on its front panel, with the scan buttons and progress, and hides the result
// panel. It also puts that panel back at its built left of 120 twips, keeping its top.
void frMain::dcButton2_Click()
{
    showPage(Menu0);
    picScan[0]->setVisible(true);
    picScan[1]->setVisible(false);
    picScan[1]->move(px(120), picScan[1]->y());
}

void frMain::dcButton3_Click() { showPage(Menu2); }

// The list is emptied before LoadQuarantineList runs, so each visit starts from an empty list.
void frMain::dcButton4_Click()
{
    showPage(Menu3);
    lvQuar->clear();
    m_program.pages().LoadQuarantineList(m_program);
}

void frMain::dcButtonHelp_Click() { showPage(Menu4); }

void frMain::dcButtonAbout_Click() { m_program.pages().ShowAbout(m_program, false); }

// Handles the hidden Menu buttons. Every index except 1 reuses a page button's handler, and any
// index outside 0 to 4 does nothing.
void frMain::Menu_Click(std::int16_t index)
{
    switch (index) {
    case 0:
        dcButton2_Click();
        break;
    // Tools opens on its first panel with a freshly filled process list, and the drive list is
    // refreshed while the second panel is still hidden. Back is off and Next is on, since one
    // panel lies further.
    case 1:
        showPage(Menu1);
        m_program.pages().FillProcessList(m_program);
        picTool[0]->setVisible(true);
        basGetPath::RefreshDrives(m_program.driveWindow, m_program.scan());
        picTool[1]->setVisible(false);
        cBackM1->setEnabled(false);
        cNextM1->setEnabled(true);
        break;
    case 2:
        dcButton3_Click();
        break;
    case 3:
        dcButton4_Click();
        break;
    case 4:
        dcButtonHelp_Click();
        break;
    default:
        break;
    }
}

// Swaps the scan page from the progress panel to the result-list panel; cmdBack reverses the swap.
void frMain::cmdVResult_Click()
{
    picScan[0]->setVisible(false);
    picScan[1]->setVisible(true);
    // The pressed button has gone with its panel; the focus goes to what it showed.
    lvMal->setFocus(Qt::OtherFocusReason);
}

void frMain::cmdBack_Click()
{
    picScan[0]->setVisible(true);
    picScan[1]->setVisible(false);
}

// Calls the same about routine as the About button, but with its second argument true instead of
// false.
void frMain::cmdZKMBTeam_Click() { m_program.pages().ShowAbout(m_program, true); }

// Shared by both links and by the Update button on Menu4.
void frMain::OpenMakerPage() { m_program.openWithDefaultVerb(MakerAddress); }

void frMain::SetLinksBlue()
{
    lLink1->setBlue();
    lLink2->setBlue();
}
