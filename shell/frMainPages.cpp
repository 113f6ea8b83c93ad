// The main window's pages and their controls.
#include "controls/progressbar/ProgressBar.h"
#include "platform/gui/ClassicFonts.h"
#include "platform/gui/Twips.h"
#include "shell/Controls.h"
#include "shell/ListView.h"
#include "shell/PageButton.h"
#include "shell/SettingCheckBox.h"
#include "shell/frMain.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

namespace {

// A page: a light panel inside the page area.
QWidget* addPage(QWidget* area, const QString& name, const QRect& place)
{
    // A page is a panel filled with a light colour. Without auto-fill, a child widget does not
    // paint its palette's Window colour, and the page would show the artwork behind it.
    QWidget* page = addPanel(area, name, place);
    page->setAutoFillBackground(true);
    QPalette light = page->palette();
    light.setColor(QPalette::Window, QColor(0xf4, 0xf7, 0xfb));
    page->setPalette(light);
    return page;
}

QLabel* addTitle(QWidget* page, const QString& name, const QString& text, const QRect& place)
{
    // Section titles share bold Times New Roman 14 and one colour.
    QLabel* title = addLabel(page, name, text, place);
    title->setFont(platform::ClassicFont(platform::Face::TimesNewRoman, 14, true));
    setTextColour(title, 0x6E3A0D);
    return title;
}

}

void frMain::buildHomePage()
{
    PictureHome = addPage(Picture1, QStringLiteral("PictureHome"), twipsRect(120, 120, 9135, 4935));
    addTitle(PictureHome, QStringLiteral("lHome"), QStringLiteral("HOME"), twipsRect(240, 120, 3000, 480));

    struct Pair {
        const char* caption;
        QLabel** value;
        const char* name;
        const char* text;
    };
    // Each row names the member its value label is written to, so the loop below sets Label999 to
    // Label18 through that pointer. Only Engine Version has text here; Form_Load fills Label999
    // and followProtection fills Label18.
    const Pair pairs[] = {
        { "Program Version", &Label999, "Label999", "" },
        { "Database Version", &Label14, "Label14", "" },
        { "Database List", &Label15, "Label15", "" },
        { "Engine Version", &Label17, "Label17", ":2.0.0" },
        { "OV-Protection", &Label18, "Label18", "" },
    };
    // Rows start at 960 twips and step by 600: 960, 1560, 2160, 2760 and 3360 for the fifth row.
    // Captions sit at a left of 600 and values at 3600.
    int top = 960;
    for (const auto& pair : pairs) {
        // A caption label is named lCaption plus its value's name, for example lCaptionLabel14, so
        // every object name stays distinct.
        QLabel* caption = addLabel(PictureHome, QStringLiteral("lCaption%1").arg(QString::fromLatin1(pair.name)),
            QString::fromLatin1(pair.caption), twipsRect(600, top, 2880, 375));
        caption->setFont(platform::ClassicFont(platform::Face::TimesNewRoman, 12));
        *pair.value = addLabel(PictureHome, QString::fromLatin1(pair.name), QString::fromLatin1(pair.text),
            twipsRect(3600, top, 4800, 375));
        (*pair.value)->setFont(platform::ClassicFont(platform::Face::TimesNewRoman, 12, true));
        setTextColour(*pair.value, 0x81A738);
        top += 600;
    }
}

void frMain::buildScanPage()
{
    Menu0 = addPage(Picture1, QStringLiteral("Menu0"), twipsRect(120, 120, 9135, 4935));
    // Both scan panels share one place on the page and only one is visible at a time: picScan[0]
    // holds the scan controls and picScan[1] the result list.
    picScan[0] = addPanel(Menu0, QStringLiteral("picScan(0)"), twipsRect(120, 0, 8895, 4935));
    picScan[1] = addPanel(Menu0, QStringLiteral("picScan(1)"), twipsRect(120, 0, 8895, 4935));
    picScan[1]->setVisible(false);

    const std::array<const char*, 3> captions = { "Full Scan", "Quick Scan", "Custom Scan" };
    for (std::size_t i = 0; i < Scan.size(); ++i) {
        // The buttons stand 2400 twips apart, at lefts of 120, 2520 and 4920. The lambda copies
        // the index, so Scan_Click gets 0 for Full, 1 for Quick and 2 for Custom.
        Scan[i] = addButton(picScan[0], QStringLiteral("Scan(%1)").arg(i), QString::fromLatin1(captions[i]),
            twipsRect(120 + static_cast<int>(i) * 2400, 120, 2175, 495));
        Scan[i]->setFont(platform::ClassicFont(platform::Face::TimesNewRoman, 12, false, true));
        const auto index = static_cast<std::int16_t>(i);
        connect(Scan[i], &QPushButton::clicked, this, [this, index] { Scan_Click(index); });
    }

    // picDetail is a child of picScan[0], so showing the result panel also hides the progress bar,
    // the counters and the PAUSE, STOP and SKIP buttons.
    picDetail = addPanel(picScan[0], QStringLiteral("picDetail"), twipsRect(0, 780, 8895, 4095));
    pScan = new ProgressBar(picDetail);
    pScan->setObjectName(QStringLiteral("pScan"));
    pScan->setGeometry(twipsRect(120, 0, 8655, 375));
    pScan->setTheme(U_Themes::IceBlue);
    pScan->setTextStyle(U_TextStyles::CustomText);
    pScan->setTextFont(platform::ClassicFont(platform::Face::Arial, 8.25));
    pScan->setText(QStringLiteral("0%"));
    pScan->setTextEffectColor(0xFFFFFF);
    pScan->setValue(0);

    struct Statistic {
        const char* caption;
        QLabel** value;
        const char* name;
        const char* text;
        int left;
        int top;
    };
    // Two columns of three rows, 300 twips apart. Each value label sits 1920 twips right of its
    // caption, so the right column's values start at 4560 + 1920 = 6480 and end at 8760, inside
    // the 8895-wide panel.
    const Statistic statistics[] = {
        { "Speed", &lSpeed, "lSpeed", ": 0 File[s]/s", 120, 600 },
        { "File[s] Remaining", &lRem, "lRem", ": 0 File[s]", 120, 900 },
        { "File[s] Scanned", &lScanned, "lScanned", ": 0 File[s]", 120, 1200 },
        { "File[s] Ignored", &lIgnored, "lIgnored", ": 0 File[s]", 4560, 600 },
        { "Detected", &lInFile, "lInFile", ": 0 File[s]", 4560, 900 },
        { "Time", &lTime, "lTime", ": 00:00:00", 4560, 1200 },
    };
    for (const auto& statistic : statistics) {
        addLabel(picDetail, QStringLiteral("lCaption%1").arg(QString::fromLatin1(statistic.name)),
            QString::fromLatin1(statistic.caption), twipsRect(statistic.left, statistic.top, 1800, 255));
        *statistic.value = addLabel(picDetail, QString::fromLatin1(statistic.name), QString::fromLatin1(statistic.text),
            twipsRect(statistic.left + 1920, statistic.top, 2280, 255));
    }
    addLabel(picDetail, QStringLiteral("lPath"), QStringLiteral("Path:"), twipsRect(120, 1620, 1800, 255));
    // The path label is 1095 twips tall, against 255 for a counter row, and wraps from its top
    // left, so a long path spreads over several lines.
    lblFile = addLabel(picDetail, QStringLiteral("lblFile"), QString(), twipsRect(120, 1890, 8655, 1095));
    lblFile->setWordWrap(true);
    lblFile->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    cmdPause
        = addButton(picDetail, QStringLiteral("cmdPause"), QStringLiteral("PAUSE"), twipsRect(120, 3360, 1455, 495));
    cmdStop = addButton(picDetail, QStringLiteral("cmdStop"), QStringLiteral("STOP"), twipsRect(1800, 3360, 1455, 495));
    cmdSkip = addButton(picDetail, QStringLiteral("cmdSkip"), QStringLiteral("SKIP"), twipsRect(3480, 3360, 1455, 495));
    cmdVResult = addButton(
        picDetail, QStringLiteral("cmdVResult"), QStringLiteral("View Result"), twipsRect(7320, 3360, 1455, 495));
    connect(cmdVResult, &QPushButton::clicked, this, &frMain::cmdVResult_Click);
    connect(cmdPause, &QPushButton::clicked, this, &frMain::cmdPause_Click);
    connect(cmdStop, &QPushButton::clicked, this, &frMain::cmdStop_Click);
    connect(cmdSkip, &QPushButton::clicked, this, &frMain::cmdSkip_Click);

    // Each list is told to a screen reader by what a sighted user reads beside it or pressed
    // to reach it.
    lvMal = new ListView(picScan[1], QStringLiteral("lvMal"));
    lvMal->setGeometry(twipsRect(120, 120, 8655, 3615));
    lvMal->setAccessibleName(QStringLiteral("Result"));
    // Back shares picScan[1] with the result list, so it can only be reached after View Result.
    cmdBack = addButton(picScan[1], QStringLiteral("cmdBack"), QStringLiteral("Back"), twipsRect(120, 3960, 1455, 495));
    connect(cmdBack, &QPushButton::clicked, this, &frMain::cmdBack_Click);
}

void frMain::buildSettingPage()
{
    Menu2 = addPage(Picture1, QStringLiteral("Menu2"), twipsRect(120, 120, 9135, 4935));
    // There is one top per box, ck[0] included. The hidden box gets 0, boxes 1 to 3 go at 600, 960
    // and 1320 under the scanning heading at 180, and boxes 4 to 7 at 2280 to 3360 under the
    // application heading at 1860.
    const std::array<int, Switches.size() + 1> tops = { 0, 600, 960, 1320, 2280, 2640, 3000, 3360 };
    QLabel* scanning = addLabel(
        Menu2, QStringLiteral("lScanSetting"), QStringLiteral("Scanning Setting : "), twipsRect(240, 180, 4800, 330));
    QLabel* application = addLabel(Menu2, QStringLiteral("lAppSetting"), QStringLiteral("Application Setting : "),
        twipsRect(240, 1860, 4800, 330));
    for (QLabel* heading : { scanning, application })
        heading->setFont(platform::ClassicFont(platform::Face::TimesNewRoman, 12, true));
    // The hidden box fills slot 0. The naming loop below dereferences every slot, so the
    // declarations must fill all the others before it runs.
    ck[0] = new SettingCheckBox(QString(), Menu2);
    ck[0]->setVisible(false);
    for (const SwitchDeclaration& declared : Switches) {
        // A declaration picks its slot through checkBox, so the order of Switches does not set the
        // order on screen; each box starts at its declared default.
        const auto box = static_cast<std::size_t>(declared.checkBox);
        ck[box] = new SettingCheckBox(QString::fromLatin1(declared.caption), Menu2);
        ck[box]->setValue(declared.defaultValue);
    }
    // Index i gives both the object name ck(i) and the top tops[i]; for example, ck(4) sits at
    // 2280 twips.
    for (std::size_t i = 0; i < ck.size(); ++i) {
        ck[i]->setObjectName(QStringLiteral("ck(%1)").arg(i));
        ck[i]->setGeometry(twipsRect(600, tops[i], 6000, 315));
    }
    cmdSSet = addButton(Menu2, QStringLiteral("cmdSSet"), QStringLiteral("Save"), twipsRect(7440, 4200, 1455, 495));
    connect(cmdSSet, &QPushButton::clicked, this, &frMain::cmdSSet_Click);
    // Beyond the page's visible width.
    addLabel(Menu2, QStringLiteral("lTotalSetting"), QStringLiteral("Total Protection Setting:"),
        twipsRect(9360, 600, 2400, 255));
    kvbutton12 = addButton(Menu2, QStringLiteral("kvbutton12"), QStringLiteral("Open Total Protection Setting"),
        twipsRect(9360, 960, 2655, 495));
}

void frMain::buildQuarantinePage()
{
    Menu3 = addPage(Picture1, QStringLiteral("Menu3"), twipsRect(120, 120, 9135, 4935));
    lvQuar = new ListView(Menu3, QStringLiteral("lvQuar"));
    lvQuar->setGeometry(twipsRect(120, 240, 8895, 4575));
    // The list takes its accessible name from the Quarantine page button's caption, so dcButton4
    // must already exist from buildFrame.
    lvQuar->setAccessibleName(dcButton4->text());
}

void frMain::buildUpdatePage()
{
    Menu4 = addPage(Picture1, QStringLiteral("Menu4"), twipsRect(-8640, 600, 8655, 4935));
    addLabel(Menu4, QStringLiteral("lVirList"), QStringLiteral("Virus List :"), twipsRect(120, 120, 2400, 255));
    lvVirLst = new ListView(Menu4, QStringLiteral("lvVirLst"));
    lvVirLst->setGeometry(twipsRect(120, 400, 3855, 4335));
    lvVirLst->setAccessibleName(QStringLiteral("Virus List"));

    // The group box keeps the object name Frame1. Its value labels start empty, and Form_Load
    // writes the version into Label5.
    auto* info = new QGroupBox(QStringLiteral("Info"), Menu4);
    info->setObjectName(QStringLiteral("Frame1"));
    info->setGeometry(twipsRect(4200, 360, 4335, 1575));
    addLabel(
        info, QStringLiteral("lDBCaption"), QStringLiteral("Database Virus         "), twipsRect(120, 360, 1800, 255));
    lDB = addLabel(info, QStringLiteral("lDB"), QString(), twipsRect(1920, 360, 2280, 255));
    addLabel(
        info, QStringLiteral("lDBVersion"), QStringLiteral("Database Version     :"), twipsRect(120, 720, 1800, 255));
    Label2 = addLabel(info, QStringLiteral("Label2"), QString(), twipsRect(1920, 720, 2280, 255));
    addLabel(info, QStringLiteral("lProgramVersion"), QStringLiteral("Program Version       :"),
        twipsRect(120, 1080, 1800, 255));
    Label5 = addLabel(info, QStringLiteral("Label5"), QString(), twipsRect(1920, 1080, 2280, 255));

    kvbutton2
        = addButton(Menu4, QStringLiteral("kvbutton2"), QStringLiteral("Update"), twipsRect(4200, 2160, 1455, 495));
    cmdZKMBTeam = addButton(
        Menu4, QStringLiteral("cmdZKMBTeam"), QStringLiteral("Thanks To:"), twipsRect(4200, 2880, 1095, 375));
    // The Update button opens the maker's page, as the two links do.
    connect(kvbutton2, &QPushButton::clicked, this, &frMain::OpenMakerPage);
    connect(cmdZKMBTeam, &QPushButton::clicked, this, &frMain::cmdZKMBTeam_Click);
}

void frMain::buildToolsPage()
{
    Menu1 = addPage(Picture1, QStringLiteral("Menu1"), twipsRect(-9000, 5040, 9015, 135));
    // Both tool panels share one place. The second starts hidden, and Menu_Click shows the first
    // each time Tools opens.
    for (std::size_t i = 0; i < picTool.size(); ++i)
        picTool[i] = addPanel(Menu1, QStringLiteral("picTool(%1)").arg(i), twipsRect(120, 120, 8895, 4215));
    const QLabel* processTitle = addTitle(
        picTool[0], QStringLiteral("lProcTitle"), QStringLiteral("Process Manager"), twipsRect(0, 0, 4800, 240));
    lvProcess = new ListView(picTool[0], QStringLiteral("lvProcess"));
    lvProcess->setGeometry(twipsRect(0, 240, 8820, 3855));
    // Each list's accessible name is read from the title above it, so the two always match.
    lvProcess->setAccessibleName(processTitle->text());
    const QLabel* harbexTitle
        = addTitle(picTool[1], QStringLiteral("lHarbexTitle"), QStringLiteral("Harbex"), twipsRect(0, 0, 4800, 240));
    lvHarbex = new ListView(picTool[1], QStringLiteral("lvHarbex"));
    lvHarbex->setGeometry(twipsRect(0, 240, 8820, 2775));
    lvHarbex->setAccessibleName(harbexTitle->text());
    cLock
        = addButton(picTool[1], QStringLiteral("cLock"), QStringLiteral("Lock Disk"), twipsRect(120, 3480, 1935, 495));
    cULock = addButton(
        picTool[1], QStringLiteral("cULock"), QStringLiteral("Unlock Lock"), twipsRect(2640, 3480, 1935, 495));
    picTool[1]->setVisible(false);
    // Back and Next belong to Menu1 itself rather than to a panel, so they stay visible whichever
    // panel shows.
    cBackM1 = addButton(Menu1, QStringLiteral("cBackM1"), QStringLiteral("Back"), twipsRect(120, 4440, 855, 375));
    cNextM1 = addButton(Menu1, QStringLiteral("cNextM1"), QStringLiteral("Next"), twipsRect(8160, 4440, 855, 375));
}
