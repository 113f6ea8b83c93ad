// The main window's scan driver: the count and scan passes over the chosen roots, the
// STOP, SKIP and PAUSE buttons and the two one-second progress timers.
#include "controls/progressbar/ProgressBar.h"
#include "controls/unidialog/UniDialog.h"
#include "engine/drives/basGetPath.h"
#include "engine/scan/basScan.h"
#include "platform/FileSystem.h"
#include "platform/gui/MessageBoxes.h"
#include "shell/Controls.h"
#include "shell/ListView.h"
#include "shell/Program.h"
#include "shell/ProgramTitle.h"
#include "shell/ShellScanWindow.h"
#include "shell/frMain.h"

#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

namespace {

constexpr std::uint32_t DetectedColour = 0x0000FF;

// A counter's decimal text as the progress bar's 32-bit number.
std::int32_t toLong(const std::string& counter)
{
    long long number = 0;
    std::from_chars(counter.data(), counter.data() + counter.size(), number);
    if (number > std::numeric_limits<std::int32_t>::max())
        return std::numeric_limits<std::int32_t>::max();
    if (number < std::numeric_limits<std::int32_t>::min())
        return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(number);
}

std::string twoDigits(long value)
{
    char text[24];
    std::snprintf(text, sizeof text, "%02ld", value);
    return text;
}

}

void frMain::showScanButtons(bool shown)
{
    for (QPushButton* button : Scan)
        button->setVisible(shown);
}

std::vector<std::string> frMain::scanRoots(std::int16_t index, bool& chosen)
{
    ScanState& state = m_program.scan();
    chosen = true;
    switch (index) {
    case 0: {
        basGetPath::RefreshDrives(m_program.driveWindow, state);
        const auto count
            = std::min<std::size_t>(static_cast<std::size_t>(drvList->count()), state.ScanDriveRoots.size());
        return { state.ScanDriveRoots.begin(), state.ScanDriveRoots.begin() + static_cast<std::ptrdiff_t>(count) };
    }
    case 1:
        basGetPath::GetQuickScanFolders(state);
        return { state.QuickScanFolders.begin(), state.QuickScanFolders.end() };
    case 2:
        if (!state.PendingScanPath.empty()) {
            if (platform::PathExists(state.PendingScanPath))
                return { state.PendingScanPath };
            // A report of a scan that met nothing would read as a clean verdict.
            m_program.messageBoxes().show(
                state.PendingScanPath + " Not Found !", "Orvalis Error !", platform::vbCritical | platform::vbOKOnly);
            state.PendingScanPath.clear();
            chosen = false;
            return {};
        }
        if (udScan->ShowFolder() != OvTrue) {
            chosen = false;
            return {};
        }
        state.CustomScanFolder = udScan->FolderPath();
        return { state.CustomScanFolder };
    default:
        chosen = false;
        return {};
    }
}

void frMain::Scan_Click(std::int16_t index)
{
    // A scan clears and refills the result list, which a fix pass reports to.
    if (m_program.work.fixing()) {
        m_program.sayAFixIsRunning();
        return;
    }
    // Held by the program, not this window, which may go before the report does.
    const auto walking = m_program.work.startWalk();
    if (!walking) {
        m_program.messageBoxes().show("A scan is running. Please wait until it has ended.", ProgramTitle,
            platform::vbExclamation | platform::vbOKOnly);
        return;
    }
    ScanState& state = m_program.scan();
    ScanWalk& walk = m_program.walk(*walking);
    // The walks let window events run, and this window may be closed meanwhile: what
    // the engine still writes or reads until the walks have ended stays with it.
    const ShellScanWindow::ScanScope inThisWindow(m_program.scanWindow, *this);
    basScan::ResetScanStats(walk);
    lvMal->clear();
    pScan->setValue(0);
    cmdVResult->setEnabled(false);
    // Until the report box has closed, whichever way this ends; the switch then stands as
    // its user last set it, during the scan included.
    const ProtectionSwitch::Pause protectionPaused(m_program.protectionSwitch);

    bool chosen = false;
    const std::vector<std::string> roots = scanRoots(index, chosen);
    if (!chosen) {
        cmdVResult->setEnabled(true);
        return;
    }

    m_scanning = true;
    showScanButtons(false);
    cmdPause->setEnabled(false);
    state.CountingFiles = OvTrue;
    tmBuff->start();
    for (const std::string& root : roots) {
        if (state.CountingFiles != OvTrue)
            break;
        basScan::CountFiles(walk, root, OvTrue);
    }

    cmdSkip->setEnabled(false);
    cmdPause->setEnabled(true);
    tmBuff->stop();
    tmSpeed->start();
    state.FilesRemaining = state.ScanTally;
    pScan->setMax(toLong(state.ScanTally));
    state.ScanTally.assign(1, '0');

    for (const std::string& root : roots) {
        if (state.ScanStopped == OvTrue)
            break;
        basScan::ScanFolder(walk, root, OvTrue);
    }
    if (index == 1)
        Scan[1]->setProperty("Tag", QStringLiteral("Scan"));

    m_scanning = false;
    if (m_closedDuringScan) {
        // Closing ended the scan as STOP does. Its report would have to be read from a
        // new window, whose start-up resets the counts, and would call unfinished files
        // clean: none is shown.
        deleteLater();
        return;
    }
    QPointer<frMain> alive(this);
    tmSpeed_Timer();
    tmSpeed->stop();
    showScanButtons(true);
    cmdSkip->setEnabled(true);
    basScan::ShowScanReport(walk);
    if (!alive)
        return;
    cmdVResult->setEnabled(true);
}

void frMain::cmdStop_Click()
{
    ScanState& state = m_program.scan();
    state.ScanStopped = OvTrue;
    basScan::StopScan(state);
    showScanButtons(true);
    cmdSkip->setEnabled(false);
    cmdPause->setEnabled(true);
    state.ScanPaused = OvFalse;
    cmdPause->setText(QStringLiteral("PAUSE"));
}

void frMain::cmdSkip_Click()
{
    m_program.scan().CountingFiles = OvFalse;
    tmBuff->stop();
    cmdStop->setEnabled(true);
    cmdPause->setEnabled(true);
    cmdSkip->setEnabled(false);
}

void frMain::cmdPause_Click()
{
    if (cmdPause->text() == QStringLiteral("PAUSE")) {
        m_program.scan().ScanPaused = OvTrue;
        cmdPause->setText(QStringLiteral("RESUME"));
    } else {
        m_program.scan().ScanPaused = OvFalse;
        cmdPause->setText(QStringLiteral("PAUSE"));
    }
}

void frMain::tmBuff_Timer()
{
    lblFile->setText(
        QString::fromStdString("Getting information from your Computer\r\nFile to scan " + m_program.scan().ScanTally));
}

void frMain::tmSpeed_Timer()
{
    ScanState& state = m_program.scan();
    if (state.CountingFiles == OvTrue) {
        pScan->setValue(toLong(state.FilesScanned));
        const double percentage = static_cast<double>(pScan->Value()) * 100.0 / static_cast<double>(pScan->Max());
        if (percentage >= 10.0)
            pScan->setText(QString::number(static_cast<long>(std::nearbyint(percentage))) + QStringLiteral("%"));
        lRem->setText(QString::fromStdString(": " + state.FilesRemaining + " File[s]"));
    } else {
        lRem->setText(QStringLiteral(": Unknow"));
    }
    lSpeed->setText(QString::fromStdString(": " + state.ScanTally + " File[s]/s"));
    lScanned->setText(QString::fromStdString(": " + state.FilesScanned + " File[s]"));
    lIgnored->setText(QString::fromStdString(": " + state.FilesIgnored + " File[s]"));
    const int rows = lvMal->topLevelItemCount();
    lInFile->setText(QStringLiteral(": %1 File[s]").arg(rows));
    if (rows > 0)
        setTextColour(lInFile, DetectedColour);
    lblFile->setText(QString::fromStdString(state.CurrentFolder));
    state.ScanTally.assign(1, '0');

    if (state.ElapsedSeconds == 59) {
        state.ElapsedSeconds = 0;
        ++state.ElapsedMinutes;
    } else {
        ++state.ElapsedSeconds;
    }
    if (state.ElapsedMinutes == 60) {
        state.ElapsedMinutes = 0;
        ++state.ElapsedHours;
    }
    lTime->setText(QString::fromStdString(": " + twoDigits(state.ElapsedHours) + ":" + twoDigits(state.ElapsedMinutes)
        + ":" + twoDigits(state.ElapsedSeconds)));
}
