// The process manager's window.
#include "tools/process-manager/frProcess.h"

#include "controls/button/Button.h"
#include "controls/button/StoredButton.h"
#include "platform/Drives.h"
#include "platform/FileManager.h"
#include "platform/gui/ClassicFonts.h"
#include "platform/gui/ControlSight.h"
#include "platform/gui/ProgramIcons.h"
#include "platform/gui/ScreenPlacement.h"
#include "platform/gui/SightedAccessible.h"
#include "platform/gui/Twips.h"
#include "tools/process-manager/modFunction.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QCursor>
#include <QFrame>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QTreeWidget>
#include <unistd.h>

namespace {

// This role stores each process row's key alongside its shown text. Module rows have no key.
constexpr int ProcessKeyRole = Qt::UserRole + 1;
// The column indexes follow the header's order.
enum Column { FileName, Path, ProcessId, Modules };

// These are the text colours for process names, ids and module rows.
const QColor ProcessText(0, 0, 255);
const QColor IdText(255, 0, 0);
const QColor ModuleText(0, 150, 0);

// setAutoFillBackground is needed, or the black Window colour would never be painted.
void paintBlack(QWidget* widget)
{
    QPalette colours = widget->palette();
    colours.setColor(QPalette::Window, Qt::black);
    colours.setColor(QPalette::WindowText, Qt::white);
    widget->setPalette(colours);
    widget->setAutoFillBackground(true);
}

// The buttons' looks are stored with the window, among the program's resources.
const QString Form = QStringLiteral(":/process/frProcess");

// The button is a child of parent and placed at a fixed position. Its name is what findChild and
// styles use.
QPushButton* addPushButton(QWidget* parent, const char* name, const char* caption, const QRect& place)
{
    auto* button = new QPushButton(QString::fromLatin1(caption), parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setGeometry(place);
    return button;
}

// Only process rows fill the Process ID column; module rows leave it empty.
bool isProcessRow(const QTreeWidgetItem& row) { return !row.text(ProcessId).isEmpty(); }

}

// The window is frameless and has no title bar to close it with: Esc closes it, through
// keyPressEvent.
frProcess::frProcess(platform::MessageBoxes& boxes)
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint)
    , m_boxes(boxes)
{
    platform::SightedAccessible::InstallFactory();
    setObjectName(QStringLiteral("frProcess"));
    setWindowTitle(QStringLiteral("Process Manager"));
    // Closing, once accepted, deletes the window that main created without a parent.
    setAttribute(Qt::WA_DeleteOnClose);
    // Sizes and places throughout are given in twips, and px and twipsRect turn them into pixels.
    setFixedSize(px(7290), px(5925));
    setWindowIcon(ProgramIcons::ProcessManager());
    paintBlack(this);
    buildControls();
    platform::CentreOnScreen(*this);
    // showPopup is the only way ShowMenu opens the menu. By default it pops up at the pointer.
    showPopup = [](QMenu& menu) { menu.popup(QCursor::pos()); };
}

frProcess::~frProcess() = default;

void frProcess::buildControls()
{
    ListView1 = new QTreeWidget(this);
    ListView1->setObjectName(QStringLiteral("ListView1"));
    ListView1->setGeometry(twipsRect(120, 120, 7125, 3960));
    // Nothing beside the list names it: the window's title does.
    ListView1->setAccessibleName(windowTitle());
    ListView1->setRootIsDecorated(false);
    ListView1->setFont(platform::FormsFont());
    // A list view keeps the desktop's own colours, not the window's black and white.
    QPalette desktop = QApplication::palette(ListView1);
    // Marking every role as set stops the list from inheriting the black window palette from its
    // parent.
    desktop.setResolveMask(~QPalette::ResolveMask(0));
    ListView1->setPalette(desktop);
    ListView1->setIconSize(QSize(16, 16));
    ListView1->setHeaderLabels({ QStringLiteral("File Name"), QStringLiteral("Path"), QStringLiteral("Process ID"),
        QStringLiteral("Modules") });
    // These are the column widths in twips, in column order.
    const int widths[] = { 2822, 7426, 1685, 1685 };
    for (int column = 0; column < 4; ++column)
        ListView1->setColumnWidth(column, px(widths[column]));
    ListView1->headerItem()->setTextAlignment(ProcessId, Qt::AlignCenter);
    ListView1->headerItem()->setTextAlignment(Modules, Qt::AlignCenter);
    // Mouse events over the rows go to the viewport, not to the tree widget itself.
    ListView1->viewport()->installEventFilter(this);
    // A click expands or collapses the clicked process's modules when Show DLLs is checked.
    connect(ListView1, &QTreeWidget::itemClicked, this, &frProcess::ListView1_ItemClick);

    Frame1 = new QFrame(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setGeometry(twipsRect(0, 4200, 5175, 1095));
    paintBlack(Frame1);
    Check1 = new QCheckBox(QStringLiteral("Show System Processes"), Frame1);
    Check1->setObjectName(QStringLiteral("Check1"));
    // Wider than the classic layout: the forms font's stand-in draws the caption a little
    // wider than the classic face, and the frame has room up to the count label.
    Check1->setGeometry(twipsRect(120, 240, 2400, 240));
    // On the frame's bottom edge, where the frame cuts it off: only the keyboard reaches it.
    Check2 = new QCheckBox(QStringLiteral("Show DLLs"), Frame1);
    Check2->setObjectName(QStringLiteral("Check2"));
    Check2->setGeometry(twipsRect(1185, 1095, 75, 105));
    platform::KeepKeyboardReach(*Check2);
    Label1 = new QLabel(QStringLiteral("Prosess"), Frame1);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(twipsRect(3720, 840, 675, 195));
    NUMPROC = new QLabel(QStringLiteral("00"), Frame1);
    NUMPROC->setObjectName(QStringLiteral("NUMPROC"));
    // Reaching to the frame's right edge, so a count of four digits shows whole.
    NUMPROC->setGeometry(twipsRect(4800, 840, 375, 195));
    NUMPROC->setFont(platform::FormsFont());
    // Check1 rescans at once. Check2 only renames Command2; its state takes effect at the next
    // Refresh.
    connect(Check1, &QCheckBox::clicked, this, &frProcess::Refresh);
    connect(Check2, &QCheckBox::clicked, this, &frProcess::Check2_Click);

    // Each stored button takes its looks from the form's resource and its place in twips.
    Button1 = StoredButton(this, Form, QStringLiteral("Button1"), 5640, 4200, 1575, 495);
    Button2 = StoredButton(this, Form, QStringLiteral("Button2"), 5640, 4800, 1575, 495);
    Button3 = StoredButton(this, Form, QStringLiteral("Button3"), 5640, 5400, 1575, 495);
    // Outside the visible client area.
    Command2 = addPushButton(this, "Command2", "&Refresh", twipsRect(7800, 5040, 1200, 465));
    Command1 = addPushButton(this, "Command1", "&Terminate Process", twipsRect(8880, 5040, 1725, 435));
    Command5 = addPushButton(this, "Command5", "Explore", twipsRect(10800, 5040, 1575, 495));
    // Each visible button and its hidden push button share one slot, so either one does the same
    // thing.
    connect(Button1, &Button::Click, this, &frProcess::Refresh);
    connect(Command2, &QPushButton::clicked, this, &frProcess::Refresh);
    connect(Button2, &Button::Click, this, &frProcess::ShowMenu);
    connect(Command1, &QPushButton::clicked, this, &frProcess::ShowMenu);
    connect(Button3, &Button::Click, this, &frProcess::OpenFolder);
    connect(Command5, &QPushButton::clicked, this, &frProcess::OpenFolder);

    mnMenu = new QMenu(QStringLiteral("Menu"), this);
    mnMenu->setObjectName(QStringLiteral("mnMenu"));
    mnSele = mnMenu->addAction(QStringLiteral("Selected Process"));
    mnSele->setObjectName(QStringLiteral("mnSele"));
    mnMenu->addSeparator()->setObjectName(QStringLiteral("mnBatas"));
    mnVb = mnMenu->addAction(QStringLiteral("Vb Process"));
    mnVb->setObjectName(QStringLiteral("mnVb"));
    mnUpx = mnMenu->addAction(QStringLiteral("UpX Process"));
    mnUpx->setObjectName(QStringLiteral("mnUpx"));
    connect(mnSele, &QAction::triggered, this, &frProcess::mnSele_Click);
    connect(mnVb, &QAction::triggered, this, &frProcess::mnVb_Click);
    connect(mnUpx, &QAction::triggered, this, &frProcess::mnUpx_Click);
}

void frProcess::Form_Load()
{
    // The scanner is created here and not in the constructor, so a Refresh that comes earlier does
    // nothing.
    SCANPROC = std::make_unique<clsScanProc>();
    m_icons = std::make_unique<clsGetIcon>();
    // The handlers capture this. The window owns the scanner and resets it in closeEvent, so these
    // callbacks never outlive the window.
    SCANPROC->CurrentProcess = [this](const std::string& name, const std::string& path, std::int32_t id,
                                   std::int32_t& modules) { CurrentProcess(name, path, id, modules); };
    SCANPROC->CurrentModule = [this](const std::string&, std::int32_t, const std::string& name,
                                  const std::string& path) { CurrentModule(name, path); };
    SCANPROC->DoneScanning = [this](std::int32_t& total) { DoneScanning(total); };
    Refresh();
}

void frProcess::Refresh()
{
    if (!SCANPROC)
        return;
    // A Refresh from a handler during a scan only cancels it and asks for another pass. When the
    // running scan returns, the loop below scans again. For example, Check1 clicked mid-scan gives
    // one fresh scan with the new setting.
    if (m_inRefresh) {
        m_refreshAgain = true;
        SCANPROC->CancelScanning();
        return;
    }
    m_inRefresh = true;
    do {
        m_refreshAgain = false;
        ListView1->clear();
        SCANPROC->SystemProcesses = Check1->isChecked();
        SCANPROC->ProcessModules = Check2->isChecked();
        // Updates stay off for the whole scan. DoneScanning turns them back on, but it does not
        // come after a ScanProcError, so the catch turns them on itself.
        ListView1->setUpdatesEnabled(false);
        try {
            SCANPROC->BeginScanning();
        } catch (const ScanProcError& error) {
            ListView1->setUpdatesEnabled(true);
            m_boxes.show(this, error.what(), Title, platform::vbCritical);
        }
    } while (m_refreshAgain && !m_unloadPending);
    m_inRefresh = false;
    // This completes the close that closeEvent deferred while the refresh was running.
    if (m_unloadPending)
        close();
}

void frProcess::CurrentProcess(const std::string& name, const std::string& path, std::int32_t id, std::int32_t& modules)
{
    const QString text = QString::fromStdString(name);
    // Rows whose path is SystemPath never get an icon.
    const bool hasPath = path != clsScanProc::SystemPath;
    // Icons are cached by name, so each executable name is looked up once per window. A null icon
    // is not cached and is tried again on the next scan.
    if (hasPath && !ImageList1.contains(text)) {
        const QImage icon = m_icons->Icon(path, 1);
        if (!icon.isNull())
            ImageList1.emplace(text, QIcon(QPixmap::fromImage(icon)));
    }
    auto* row = new QTreeWidgetItem(ListView1);
    // The key joins the name and the id: "bash" with id 1234 gives "#bash1234". It stays the same
    // across rescans while the process lives.
    const QString key = QStringLiteral("#") + text + QString::number(id);
    row->setData(FileName, ProcessKeyRole, key);
    row->setText(FileName, text);
    if (const auto icon = ImageList1.find(text); icon != ImageList1.end())
        row->setIcon(FileName, icon->second);
    row->setForeground(FileName, ProcessText);
    row->setText(Path, QString::fromStdString(path));
    row->setToolTip(Path, QString::fromStdString(path));
    row->setText(ProcessId, QString::number(id));
    row->setForeground(ProcessId, IdText);
    row->setTextAlignment(ProcessId, Qt::AlignCenter);
    row->setText(Modules, QString::number(modules));
    row->setTextAlignment(Modules, Qt::AlignCenter);
    // The row shows the real module count, but setting the count to 0 lets only the expanded
    // process list its modules.
    if (key != m_expandedKey)
        modules = 0;
}

void frProcess::CurrentModule(const std::string& name, const std::string& path)
{
    // Module rows come right after their process as top-level rows. With an empty Process ID,
    // isProcessRow is false for them.
    auto* row = new QTreeWidgetItem(ListView1);
    row->setText(FileName, QString::fromStdString(name));
    row->setForeground(FileName, ModuleText);
    row->setText(Path, QString::fromStdString(path));
    row->setToolTip(Path, QString::fromStdString(path));
}

void frProcess::DoneScanning(std::int32_t total)
{
    // This is the only place a completed scan turns list updates back on.
    ListView1->setUpdatesEnabled(true);
    NUMPROC->setText(QString::number(total));
}

// This click changes only Command2's caption.
void frProcess::Check2_Click() { Command2->setText(QStringLiteral("Refresh")); }

void frProcess::ListView1_ItemClick(QTreeWidgetItem* item)
{
    if (!Check2->isChecked() || !item)
        return;
    // Refresh rebuilds every row and item then points at a deleted row, so the position is kept to
    // select the row now at the same index.
    const int position = ListView1->indexOfTopLevelItem(item);
    const QString key = item->data(FileName, ProcessKeyRole).toString();
    // Clicking the expanded process collapses it. Clicking a module row gives an empty key, which
    // also collapses.
    m_expandedKey = key == m_expandedKey ? QString() : key;
    Refresh();
    if (QTreeWidgetItem* now = ListView1->topLevelItem(position)) {
        ListView1->setCurrentItem(now);
        ListView1->scrollToItem(now);
    }
}

void frProcess::ShowMenu() { showPopup(*mnMenu); }

bool frProcess::eventFilter(QObject* watched, QEvent* event)
{
    // The menu opens when the pointer moves with the right button held. The visibility check keeps
    // each further move from opening it again.
    if (watched == ListView1->viewport() && event->type() == QEvent::MouseMove
        && (static_cast<QMouseEvent*>(event)->buttons() & Qt::RightButton) && !mnMenu->isVisible())
        ShowMenu();
    return QWidget::eventFilter(watched, event);
}

void frProcess::OpenFolder()
{
    const QTreeWidgetItem* row = ListView1->currentItem();
    // Rows without a readable executable path cannot be shown in a folder.
    if (!row || row->text(Path).isEmpty() || row->text(Path) == QLatin1String(clsScanProc::SystemPath))
        return;
    // The file itself is shown selected in its folder.
    platform::ShowItemInFileManager(row->text(Path).toStdString());
}

void frProcess::mnSele_Click()
{
    const QTreeWidgetItem* row = ListView1->currentItem();
    if (!row || !isProcessRow(*row) || !SCANPROC)
        return;
    // Anything but Yes, including Cancel, leaves the process alone.
    const std::int32_t answer = m_boxes.show(this, "Yakin Untuk Membunuh Proses terpilih ini ??", "Terminate Process",
        platform::vbYesNoCancel | platform::vbExclamation | platform::vbDefaultButton2);
    if (answer != platform::vbYes)
        return;
    // The id comes from the row's text and is looked up in the last scan's listing. A process no
    // longer listed is skipped silently.
    const auto* listed = SCANPROC->ListedProcess(row->text(ProcessId).toInt());
    if (!listed)
        return;
    // The listing is copied: ending the process lets events run, which may scan anew.
    const platform::ProcessEntry process = *listed;
    const std::string name = row->text(FileName).toStdString();
    const auto outcome = SCANPROC->TerminateProcess(process);
    if (outcome == platform::EndOutcome::Gone)
        m_boxes.show(
            this, name + " (" + std::to_string(process.id) + ") is no longer running.", Title, platform::vbInformation);
    // A failed end leaves the list as it is; Ended or Gone rescan.
    if (outcome == platform::EndOutcome::Ended || outcome == platform::EndOutcome::Gone)
        Refresh();
}

void frProcess::killMatching(bool (*matches)(const platform::ProcessEntry&, std::size_t), const std::string& kind,
    const std::string& message, bool passOverOwnFile)
{
    if (!SCANPROC)
        return;
    // The program's own path is put in the form the Path column shows, so the two can be compared
    // without regard to case.
    const QString ownFile
        = QString::fromStdString(platform::ShownPathOf(QCoreApplication::applicationFilePath().toStdString()));
    // The processes as listed now: rows change while the ends let events run.
    std::vector<platform::ProcessEntry> listed;
    for (int i = 0; i < ListView1->topLevelItemCount(); ++i) {
        const QTreeWidgetItem& row = *ListView1->topLevelItem(i);
        if (!isProcessRow(row))
            continue;
        if (passOverOwnFile && row.text(Path).compare(ownFile, Qt::CaseInsensitive) == 0)
            continue;
        const auto* process = SCANPROC->ListedProcess(row.text(ProcessId).toInt());
        // The running program itself is never among the candidates, whatever its row says.
        if (process && process->id != static_cast<std::int32_t>(::getpid()))
            listed.push_back(*process);
    }
    std::vector<platform::ProcessEntry> matched;
    for (const auto& process : listed) {
        if (matches(process, modFunction::DefaultChunk))
            matched.push_back(process);
    }
    // Only Ended outcomes count; Gone and failed ends do not add to the number.
    std::size_t ended = 0;
    if (!matched.empty()) {
        const std::int32_t answer
            = m_boxes.show(this, std::to_string(matched.size()) + " " + kind + " found, Terminate them ?", Title,
                platform::vbYesNo | platform::vbExclamation | platform::vbDefaultButton2);
        // No returns without the summary and without a rescan.
        if (answer != platform::vbYes)
            return;
        for (const auto& process : matched)
            ended += SCANPROC->TerminateProcess(process) == platform::EndOutcome::Ended ? 1 : 0;
    }
    // The summary also shows when nothing matched, with a count of 0, and a rescan follows.
    m_boxes.show(this, std::to_string(ended) + message, Title, platform::vbExclamation);
    Refresh();
}

void frProcess::mnUpx_Click()
{
    // UPX matching also looks at this program's own file; VB matching passes over it.
    killMatching(modFunction::IsUpxProcess, "UPX Process(es)", " UPX Process(es) found, and Terminated !", false);
}

void frProcess::mnVb_Click()
{
    killMatching(modFunction::IsVbProcess, "VBProcess(es)", " VBProcess(es) found, and Terminated !", true);
}

// Tab moves the focus through the FocusNextInSight helper instead of Qt's default focus chain.
bool frProcess::focusNextPrevChild(bool next) { return platform::FocusNextInSight(*this, next); }

void frProcess::keyPressEvent(QKeyEvent* event)
{
    // Esc comes here from whichever control holds the focus, as none of them uses it.
    if (event->key() != Qt::Key_Escape) {
        QWidget::keyPressEvent(event);
        return;
    }
    close();
}

void frProcess::closeEvent(QCloseEvent* event)
{
    // Cancelling first makes a running scan stop at its next check.
    if (SCANPROC)
        SCANPROC->CancelScanning();
    if (m_inRefresh) {
        // The scanner is in the middle of its own call: it goes once the scan returns.
        m_unloadPending = true;
        // The window stays open for now. Refresh calls close again once m_inRefresh is false, and
        // then this path accepts.
        event->ignore();
        return;
    }
    // The scanner and icon helper are destroyed before the close is accepted and WA_DeleteOnClose
    // deletes the window.
    SCANPROC.reset();
    m_icons.reset();
    event->accept();
}
