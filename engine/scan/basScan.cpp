// Folder walks of a scan: the reset, the counting pass, the scanning pass with its
// extension filter, the stop, the one-folder real-time pass and the closing report.
#include "engine/scan/basScan.h"

#include "engine/files/basFile.h"
#include "platform/EventPump.h"
#include "platform/FileReadAhead.h"
#include "platform/FileSystem.h"

#include <algorithm>
#include <charconv>
#include <string_view>

namespace basScan {

namespace {

    constexpr const char* ZeroFiles = ": 0 File[s]";

    // Links to folders are not followed: a link back up the tree would walk forever.
    bool isFollowedFolder(const platform::FolderEntry& entry) { return entry.isFolder && !entry.isLink; }
    bool isSkippedLink(const platform::FolderEntry& entry) { return entry.isFolder && entry.isLink; }

    std::string entryPath(const std::string& root, const std::string& rawName) { return root + TrimAtNull(rawName); }

    // A file named as the root of a scan (the file manager's "scan this" on a file) is
    // judged itself, whatever the extension filter says: the user chose that very file.
    bool isFileRoot(const std::string& root, std::int16_t topLevel)
    {
        return topLevel == OvTrue && basFile::FileExists(root) == OvTrue;
    }

    // The outermost call of a walk switches it on; a walk that is off lists nothing. parent
    // is the folder the walk came from, none at the top.
    platform::FolderListing startWalk(ScanState& s, const std::string& listed, std::int16_t topLevel,
        const std::optional<platform::ParentFolder>& parent)
    {
        if (topLevel == OvTrue)
            s.WalkActive = OvTrue;
        if (s.WalkActive == OvFalse)
            return {};
        return platform::ListWalkedFolder(listed, parent);
    }

    // The Windows-form and the real path of each entry of one folder, built in place: a
    // walk names every file it meets, and two fresh strings per file would cost more than
    // the counting pass's whole work on it.
    class EntryPaths {
    public:
        EntryPaths(const std::string& folder, const std::string& realFolder)
            : m_path(folder)
            , m_realPath(realFolder)
            , m_folderSize(folder.size())
            , m_realFolderSize(realFolder.size())
        {
        }

        void select(const std::string& rawName)
        {
            const std::string_view name(rawName.data(), std::min(rawName.find('\0'), rawName.size()));
            m_path.resize(m_folderSize);
            m_path += name;
            m_realPath.resize(m_realFolderSize);
            m_realPath += name;
        }
        const std::string& path() const { return m_path; }
        const std::string& realPath() const { return m_realPath; }
        // The selected folder as the walk enters it from this listing.
        platform::ParentFolder within(const platform::FolderListing& listing) const
        {
            return platform::ParentFolder { listing.device, listing.folderDescriptor, name(), listing.heldFolderBound };
        }
        // The selected entry as the verdict opens it.
        platform::WalkedFile walked(const platform::FolderListing& listing, const platform::FolderEntry& entry) const
        {
            return platform::WalkedFile {
                m_realPath, entry.isRegular ? listing.folderDescriptor : -1, name(), true, listing.othersMayChangeEntries
            };
        }

    private:
        // The selected entry's name, as the real path ends with it.
        const char* name() const { return m_realPath.c_str() + m_realFolderSize; }

        std::string m_path;
        std::string m_realPath;
        std::size_t m_folderSize;
        std::size_t m_realFolderSize;
    };

    // folder is the Windows-form folder with its backslash; listed is the text it is
    // listed through: the same path at the top, the real path its parent's listing gave below.
    void countFolder(ScanWalk& walk, const std::string& folder, const std::string& listed, std::int16_t topLevel,
        const std::optional<platform::ParentFolder>& parent)
    {
        ScanState& s = walk.state;
        const auto listing = startWalk(s, listed, topLevel, parent);
        EntryPaths paths(folder, listing.realFolder);
        for (const auto& entry : listing.entries) {
            if (s.WalkActive == OvFalse) {
                s.CountingFiles = OvFalse;
                return;
            }
            if (!isSkippedLink(entry)) {
                if (!isFollowedFolder(entry)) {
                    AdvanceCounter(s.ScanTally, 1);
                } else if (s.WalkActive == OvTrue) {
                    paths.select(entry.name);
                    countFolder(walk, paths.path() + '\\', paths.realPath(), OvFalse, paths.within(listing));
                } else {
                    s.CountingFiles = OvFalse;
                    return;
                }
            }
            platform::PumpEvents();
        }
    }

    enum class ExtensionFilter { AsSet, Passed };

    void countReached(ScanState& s)
    {
        AdvanceCounter(s.ScanTally, 1);
        // Files added to the tree after it was counted would take the count below
        // nothing; what is left to scan is then unknown, and no fewer than none.
        if (s.FilesRemaining != "0")
            AdvanceCounter(s.FilesRemaining, -1);
    }

    bool passesExtensionFilter(const std::string& path)
    {
        return basFile::MatchExtension(path, ExtensionFilterList) == OvTrue;
    }

    bool filteredOut(ScanWalk& walk, const std::string& path)
    {
        return walk.window.settingChecked(Switch::ExtensionFilter) && !passesExtensionFilter(path);
    }

    void scanFile(ScanWalk& walk, const std::string& path, const platform::WalkedFile& file, ExtensionFilter filter)
    {
        ScanState& s = walk.state;
        AdvanceCounter(s.FilesScanned, 1);
        countReached(s);
        if (filter == ExtensionFilter::AsSet && filteredOut(walk, path)) {
            AdvanceCounter(s.FilesIgnored, 1);
        } else if (!walk.checkFile(path, file)) {
            // A file that could not be read, or was gone, was passed over, not scanned.
            AdvanceCounter(s.FilesScanned, -1);
            AdvanceCounter(s.FilesIgnored, 1);
        }
    }

    // A link that leads nowhere, a device, a FIFO or a socket met inside a walk holds no
    // file to judge: it is passed over unopened, which is no error.
    void passOver(ScanState& s)
    {
        countReached(s);
        AdvanceCounter(s.FilesIgnored, 1);
    }

    // A folder removed, or replaced by a link, after its parent was listed was not there to
    // scan; the root of a walk always was meant to be.
    bool isGone(const platform::FolderListing& listing, std::int16_t topLevel)
    {
        return topLevel != OvTrue && platform::GoneSinceListed(listing.error);
    }

    void scanFolder(ScanWalk& walk, const std::string& folder, const std::string& listed, std::int16_t topLevel,
        const std::optional<platform::ParentFolder>& parent)
    {
        ScanState& s = walk.state;
        const auto listing = startWalk(s, listed, topLevel, parent);
        // A folder that could not be listed was not scanned, which is no clean verdict.
        if (!listing.ok && s.WalkActive == OvTrue && !isGone(listing, topLevel))
            walk.window.reportFolderError(listed, listing.error.message());
        EntryPaths paths(folder, listing.realFolder);
        // The files the extension filter lets through as it stands now.
        const bool filtering = walk.window.settingChecked(Switch::ExtensionFilter);
        const platform::FileReadAhead readAhead(listing, [filtering, &paths](const platform::FolderEntry& entry) {
            if (!filtering)
                return true;
            paths.select(entry.name);
            return passesExtensionFilter(paths.path());
        });
        for (const auto& entry : listing.entries) {
            if (s.WalkActive != OvTrue)
                break;
            paths.select(entry.name);
            // Paused, the walk sleeps until an event (RESUME, STOP, a close) comes.
            while (s.ScanPaused == OvTrue)
                platform::WaitForEvents();
            if (entry.isOther) {
                passOver(s);
            } else if (!isSkippedLink(entry)) {
                if (!isFollowedFolder(entry)) {
                    scanFile(walk, paths.path(), paths.walked(listing, entry), ExtensionFilter::AsSet);
                } else {
                    if (s.WalkActive == OvFalse)
                        break;
                    s.CurrentFolder = paths.path() + "\\*.*";
                    scanFolder(walk, paths.path() + '\\', paths.realPath(), OvFalse, paths.within(listing));
                }
            }
            platform::PumpEvents();
        }
    }

    bool isPlainCount(const std::string& counter)
    {
        return !counter.empty() && (counter.size() == 1 || counter.front() != '0')
            && std::all_of(counter.begin(), counter.end(), [](char c) { return c >= '0' && c <= '9'; });
    }

    // A step of one on a count written without sign or leading zeros, done on its digits: a
    // walk steps three counters for every file it meets.
    bool stepInPlace(std::string& counter, std::int64_t delta)
    {
        if ((delta != 1 && delta != -1) || !isPlainCount(counter) || (delta == -1 && counter == "0"))
            return false;
        const char wraps = delta == 1 ? '9' : '0';
        std::size_t at = counter.size();
        while (at > 0 && counter[at - 1] == wraps)
            counter[--at] = delta == 1 ? '0' : '9';
        if (at == 0)
            counter.insert(counter.begin(), '1');
        else
            counter[at - 1] = static_cast<char>(counter[at - 1] + delta);
        if (counter.size() > 1 && counter.front() == '0')
            counter.erase(counter.begin());
        return true;
    }

} // namespace

void AdvanceCounter(std::string& counter, std::int64_t delta)
{
    if (stepInPlace(counter, delta))
        return;
    std::int64_t value = 0;
    std::from_chars(counter.data(), counter.data() + counter.size(), value);
    char digits[24];
    const auto written = std::to_chars(digits, digits + sizeof digits, value + delta);
    counter.assign(digits, written.ptr);
}

std::string EnsureBackslash(const std::string& path)
{
    if (!path.empty() && path.back() == '\\')
        return path;
    return path + '\\';
}

std::string TrimAtNull(const std::string& text)
{
    const auto nul = text.find('\0');
    return nul == std::string::npos ? text : text.substr(0, nul);
}

void ResetScanStats(ScanWalk& walk)
{
    ScanState& s = walk.state;
    s.ElapsedSeconds = 0;
    s.ElapsedMinutes = 0;
    s.ElapsedHours = 0;
    for (std::string* counter : { &s.ScanTally, &s.FilesScanned, &s.FilesIgnored, &s.FilesRemaining })
        counter->assign(1, '0');
    s.CountingFiles = OvTrue;
    s.ScanStopped = OvFalse;

    walk.window.setLabel(ScanLabel::File, "");
    for (auto label : { ScanLabel::Scanned, ScanLabel::Remaining, ScanLabel::Ignored, ScanLabel::Detected })
        walk.window.setLabel(label, ZeroFiles);
    walk.window.setLabel(ScanLabel::Speed, ": 0 File[s]/s");
    walk.window.setLabel(ScanLabel::Time, ": 00:00:00");
    walk.window.setLabelColour(ScanLabel::Detected, ColourBlack);
}

void CountFiles(ScanWalk& walk, const std::string& root, std::int16_t topLevel)
{
    if (isFileRoot(root, topLevel)) {
        walk.state.WalkActive = OvTrue;
        AdvanceCounter(walk.state.ScanTally, 1);
        return;
    }
    const std::string folder = EnsureBackslash(root);
    countFolder(walk, folder, folder, topLevel, std::nullopt);
}

void ScanFolder(ScanWalk& walk, const std::string& root, std::int16_t topLevel)
{
    if (isFileRoot(root, topLevel)) {
        walk.state.WalkActive = OvTrue;
        scanFile(walk, root, platform::WalkedFile { root }, ExtensionFilter::Passed);
        return;
    }
    const std::string folder = EnsureBackslash(root);
    scanFolder(walk, folder, folder, topLevel, std::nullopt);
}

void ScanFolder(ScanWalk& walk, const std::string& root, const std::string& realRoot, std::int16_t topLevel)
{
    scanFolder(walk, EnsureBackslash(root), realRoot, topLevel, std::nullopt);
}

void StopScan(ScanState& state)
{
    state.WalkActive = OvFalse;
    state.ScanStopped = OvTrue;
}

void ScanFolderRealtime(ScanWalk& walk, std::string& folder)
{
    folder = EnsureBackslash(folder);
    const auto listing = platform::ListWalkedFolder(folder, std::nullopt);
    if (!listing.ok)
        return;
    EntryPaths paths(folder, listing.realFolder);
    for (const auto& entry : listing.entries) {
        if (!entry.isFolder && !entry.isOther) {
            paths.select(entry.name);
            walk.checkFileRealtime(paths.path(), paths.walked(listing, entry));
        }
        platform::PumpEvents();
    }
}

void ShowScanReport(ScanWalk& walk)
{
    struct {
        std::string detected, time, scanned, ignored, verdict;
        std::int32_t style;
    } ScanReport;
    ScanReport.scanned = walk.window.label(ScanLabel::Scanned);
    ScanReport.ignored = walk.window.label(ScanLabel::Ignored);
    ScanReport.detected = walk.window.label(ScanLabel::Detected);
    ScanReport.time = walk.window.label(ScanLabel::Time);
    // A scan that could not read everything cannot call the computer Okay: it says what it
    // could not read instead, and below a BAD verdict too.
    const std::string unread = walk.window.unreadReport();
    if (walk.window.rowCount(ResultList::ScanResults) != 0) {
        ScanReport.verdict = "BAD";
        ScanReport.style = platform::vbOKOnly | platform::vbCritical;
    } else if (unread.empty()) {
        ScanReport.verdict = "Okay";
        ScanReport.style = platform::vbOKOnly | platform::vbInformation;
    } else {
        ScanReport.style = platform::vbOKOnly | platform::vbExclamation;
    }
    walk.state.PendingScanPath.clear();

    const std::string crlf = "\r\n";
    std::string text = "Orvalis Report !" + crlf + crlf //
        + "File Scanned     " + ScanReport.scanned + crlf //
        + "File Ignored      " + ScanReport.ignored + crlf //
        + "File Detected    " + ScanReport.detected + crlf //
        + "Time                  " + ScanReport.time;
    if (!ScanReport.verdict.empty())
        text += crlf + crlf + "Your Computer is " + ScanReport.verdict;
    if (!unread.empty())
        text += crlf + crlf + unread;
    walk.window.showMessage(text, "Orvalis Antivirus Information", ScanReport.style);
}

std::string ShortenPath(const std::string& path, std::int32_t maximum)
{
    if (static_cast<std::int64_t>(path.size()) < maximum)
        return path;
    const auto keep = static_cast<std::size_t>(std::max<std::int32_t>(maximum - 30, 0));
    return path.substr(0, keep) + "...\\" + basFile::FileNameOf(path);
}

std::int32_t ListFolderFiles(const std::string& folder, std::vector<std::string>& list)
{
    constexpr std::size_t capacity = 1000;
    list.assign(capacity, std::string());
    const std::string root = EnsureBackslash(folder);
    const auto listing = platform::ListFolder(root);
    std::int32_t found = 0;
    if (!listing.ok)
        return found;
    for (const auto& entry : listing.entries) {
        const std::string path = entryPath(root, entry.name);
        if (basFile::FileExists(path) != OvTrue)
            continue;
        if (static_cast<std::size_t>(found) == capacity)
            break;
        list[static_cast<std::size_t>(found++)] = path;
    }
    return found;
}

} // namespace basScan
