// The chooser control's dialogs on the desktop: the platform's folder chooser and the
// desktop's open-file dialog, with paths handed back in Windows form.
#include "controls/unidialog/DesktopCommonDialogs.h"

#include "platform/Drives.h"
#include "platform/PathSplit.h"
#include "platform/gui/FileDialogs.h"
#include "platform/gui/FolderChooser.h"

#include <QStringList>
#include <algorithm>

namespace {

// The multi-select bit of the request's flags; it chooses between picking one existing file and
// picking several.
constexpr std::uint32_t AllowMultiSelect = 0x200;

QString qtText(const std::string& text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

} // namespace

DesktopCommonDialogs::DesktopCommonDialogs()
    : m_folderChooser(platform::MakeDesktopFolderChooser())
{
}

DesktopCommonDialogs::~DesktopCommonDialogs() = default;

FolderDialogAnswer DesktopCommonDialogs::showFolderDialog(const FolderDialogRequest& request)
{
    // Only the owner and title reach the chooser; no folder returned counts as Cancelled, and this
    // implementation never reports NoPath.
    std::optional<std::string> folder = m_folderChooser->chooseFolder(request.owner, request.title);
    if (!folder)
        return { FolderDialogAnswer::Outcome::Cancelled, {} };
    return { FolderDialogAnswer::Outcome::Chosen, *folder };
}

std::vector<std::string> DesktopCommonDialogs::desktopFilters(const std::string& filter)
{
    // The filter alternates description and patterns. For example, "Text files\0*.txt;*.log\0"
    // splits into "Text files", "*.txt;*.log" and an empty last part, which gives one entry.
    const std::vector<std::string> parts = SplitAtNul(filter);
    std::vector<std::string> filters;
    // The list ends at the first empty part.
    for (std::size_t i = 0; i + 1 < parts.size() && !parts[i].empty() && !parts[i + 1].empty(); i += 2) {
        // Semicolons become spaces because the desktop dialog lists patterns separated by spaces.
        std::string patterns = parts[i + 1];
        std::replace(patterns.begin(), patterns.end(), ';', ' ');
        filters.push_back(parts[i] + " (" + patterns + ")");
    }
    return filters;
}

std::string DesktopCommonDialogs::fileBuffer(const std::vector<std::string>& paths)
{
    if (paths.size() == 1)
        return paths[0] + std::string(2, '\0');
    // Several files of one folder: the folder, then each name.
    std::string buffer;
    for (std::size_t i = 0; i < paths.size(); ++i) {
        // The folder is taken only from the first path; a path that cannot be split is used whole,
        // as both folder and name.
        const auto split = platform::SplitAtLastSeparator(
            paths[i], platform::PathSeparators::Backslash, platform::PathRoot::Dropped);
        if (i == 0)
            buffer += std::string(split ? split->folder : paths[i]) + '\0';
        buffer += std::string(split ? split->name : paths[i]) + '\0';
    }
    return buffer + '\0';
}

OpenDialogAnswer DesktopCommonDialogs::showOpenDialog(const OpenDialogRequest& request)
{
    const platform::DriveTable& drives = platform::DriveTable::current();
    QString folder;
    // The starting folder is used only when one was given and the drive table can map it to a
    // Linux path.
    if (auto linuxFolder = drives.toLinux(request.initialDirectory); linuxFolder && !request.initialDirectory.empty())
        folder = QString::fromStdString(linuxFolder->string());
    QStringList filters;
    for (const std::string& filter : desktopFilters(request.filter))
        filters << qtText(filter);

    // Filters are joined with ";;", the separator the desktop file dialog expects between entries.
    const QStringList chosen = platform::ChooseInFileDialog({ request.owner, qtText(request.title), folder,
        (request.flags & AllowMultiSelect) != 0 ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile,
        filters.join(";;") });

    std::vector<std::string> paths;
    for (const QString& file : chosen) {
        // A file on no drive of the table has no Windows path to hand back.
        if (auto path = drives.toWindows(std::filesystem::path(file.toStdString())))
            paths.push_back(*path);
    }
    // When no chosen file maps to a Windows path, the answer is a plain cancel with error code 0.
    if (paths.empty())
        return { false, 0, {} };
    return { true, 0, fileBuffer(paths) };
}
