// The tools page's process list and its process commands.
#include "shell/basProc.h"

#include "engine/files/basFile.h"
#include "engine/icons/basIconRet.h"
#include "platform/Drives.h"
#include "platform/EventPump.h"
#include "platform/gui/IconImages.h"
#include "platform/icons/IconCanvas.h"
#include "shell/ListView.h"

#include <QListWidget>
#include <QLocale>
#include <QPixmap>
#include <cmath>
#include <cstdlib>

namespace basProc {

namespace {

    constexpr int IconSize = 16;
    // What GetProcessPath gives for a process whose program cannot be read.
    constexpr const char* SystemPath = "SYSTEM";
    constexpr int StartTimeRole = Qt::UserRole + 1;
    // How long a process may take to end after the polite request before it is killed.
    constexpr auto EndGrace = std::chrono::milliseconds(2000);

    // Column indices of a process row, used both for its texts and for the data stored on it.
    enum Column { Name, Id, Path, Size, Status };

    QPixmap pictureOf(const platform::IconCanvas& canvas) { return QPixmap::fromImage(platform::ImageOf(canvas.image())); }

    // A stopped state shows as paused; every other state shows as running.
    std::string statusOf(char state) { return platform::IsStoppedState(state) ? PausedStatus : RunningStatus; }

} // namespace

std::string SizeText(std::uint64_t bytes)
{
    // Ties go to the even neighbour, as every rounding of the program does.
    const double tenths = std::nearbyint(static_cast<double>(bytes) / 1024.0 * 10.0);
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    // A whole number of KiB drops its decimal: 2048 gives "2" and 1536 gives "1.5"; the locale
    // gives the decimal sign, with no group separators.
    return locale.toString(tenths / 10.0, 'f', std::fmod(tenths, 10.0) == 0.0 ? 0 : 1).toStdString();
}

void FillProcessList(ListView& list, std::vector<platform::ProcessEntry>& pausedHere)
{
    // Only what this page stopped is woken: a job stopped by its user or a debugger stays
    // stopped, and a process that took over a paused one's id is not touched. One that
    // ended meanwhile needs no waking, and the new list shows what each one is doing.
    for (const auto& process : pausedHere)
        (void)platform::ResumeProcess(process);
    pausedHere.clear();
    const auto processes = platform::ProcessSnapshot();
    list.clear();
    // The images start afresh, so each row's icon index matches the images added in this pass.
    list.newImageList();
    // One canvas is redrawn for each process, and each row takes its own pixmap made from it.
    platform::IconCanvas picture(IconSize, IconSize);
    for (const auto& process : processes) {
        if (process.kernelThread)
            continue;
        std::string path = GetProcessPath(process);
        std::string size = process.executableSize ? SizeText(*process.executableSize) : std::string();
        if (path == SystemPath) {
            const std::string windows = WindowsDir();
            // When windir is unset the path is left empty; otherwise the file name is looked up in
            // System32 and its size taken from that file.
            path = windows.empty() ? std::string() : windows + "\\System32\\" + process.name;
            const std::int32_t bytes = basFile::FileSizeOf(path);
            size = bytes >= 0 ? SizeText(static_cast<std::uint64_t>(bytes)) : std::string();
        }
        QStringList texts { QString::fromStdString(process.name), QString::number(process.id) };
        // With no path the row shows no image, and its path and size columns stay blank.
        int icon = -1;
        if (!path.empty()) {
            texts << QString::fromStdString(path) << QString::fromStdString(size);
            basIconRet::DrawFileIcon(path, picture, IconSize);
            list.addImage(pictureOf(picture));
            icon = list.imageCount() - 1;
        } else {
            texts << QString() << QString();
        }
        texts << QString::fromLatin1(statusOf(process.state).c_str());
        QTreeWidgetItem* row = list.addRow(texts, icon);
        // The start time stays with the row, so ListedProcessOf can later give the commands both
        // id and start time.
        row->setData(Name, StartTimeRole, QVariant::fromValue<qulonglong>(process.startTime));
        // Events run after every row, so a long process list keeps the window responsive.
        platform::PumpEvents();
    }
}

std::string GetProcessPath(const platform::ProcessEntry& process)
{
    return process.executablePath.empty() ? std::string(SystemPath) : platform::ShownPathOf(process.executablePath);
}

std::string WindowsDir()
{
    // An unset windir gives the empty text.
    const char* folder = std::getenv("windir");
    return folder ? folder : "";
}

std::int32_t GetProcessThreads(std::vector<platform::ThreadEntry>& threads, std::int32_t id)
{
    threads = platform::ProcessThreads(id);
    if (threads.empty()) {
        threads.resize(1);
        // With no threads the vector holds one default entry and the result is -1; otherwise the
        // result is the last index, e.g. 2 for three threads.
        return -1;
    }
    return static_cast<std::int32_t>(threads.size()) - 1;
}

platform::ProcessEntry ListedProcessOf(const QTreeWidgetItem& row)
{
    // Only the id and the start time are filled; every other field keeps its default.
    platform::ProcessEntry process;
    process.id = row.text(Id).toInt();
    process.startTime = row.data(Name, StartTimeRole).toULongLong();
    return process;
}

bool KillProcess(const platform::ProcessEntry& process)
{
    // The process first gets the polite request, then up to 2 s to end; true only when it ended.
    return platform::EndProcess(process, EndGrace) == platform::EndOutcome::Ended;
}

std::optional<std::string> SuspendResumeProcess(const platform::ProcessEntry& process, bool resume)
{
    const auto change = resume ? platform::ResumeProcess(process) : platform::PauseProcess(process);
    // Any outcome other than Done gives no status, and the caller keeps the old one.
    if (change.outcome != platform::StateChange::Outcome::Done)
        return std::nullopt;
    return statusOf(change.state);
}

bool TerminateProcessById(std::int32_t id)
{
    // A fresh snapshot is searched, with no grace time; an id that is not found gives false.
    for (const auto& process : platform::ProcessSnapshot()) {
        if (process.id == id)
            return platform::EndProcess(process, std::chrono::milliseconds(0)) == platform::EndOutcome::Ended;
    }
    return false;
}

bool KillProcessByName(const ListView& list, const std::string& name)
{
    const QString wanted = QString::fromStdString(name);
    for (int i = 0; i < list.topLevelItemCount(); ++i) {
        const QTreeWidgetItem& row = *list.topLevelItem(i);
        // Only the first row whose name matches, ignoring case, is ended.
        if (row.text(Name).compare(wanted, Qt::CaseInsensitive) == 0)
            return KillProcess(ListedProcessOf(row));
    }
    return false;
}

// An empty file and a failed size lookup (a negative size) both give false.
bool FileHasLength(const std::string& path) { return basFile::FileSizeOf(path) > 0; }

void FillModuleList(QListWidget& box, const platform::ProcessEntry& process)
{
    const auto modules = platform::ExecutableModules(process);
    if (modules.empty())
        box.addItem(QString::fromLatin1(NoModulesLine));
    for (const auto& module : modules)
        box.addItem(QString::fromStdString(platform::ShownPathOf(module.path)));
}

// With no NUL, find gives npos and the whole text is returned.
std::string TrimAtNull(const std::string& text) { return text.substr(0, text.find('\0')); }

} // namespace basProc
