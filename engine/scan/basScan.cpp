// Folder walks of a scan: the reset, the counting pass, the scanning pass with its
// extension filter, the stop, the one-folder real-time pass and the closing report.
#include "engine/scan/basScan.h"

#include "engine/files/basFile.h"
#include "platform/EventPump.h"
#include "platform/FileReadAhead.h"
#include "platform/FileSystem.h"

#include <algorithm>
#include <charconv>
#include <new>
#include <string_view>
#include <system_error>
#include <utility>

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

    // The Windows-form and the real path of the folder a walk is in, and of the entry it
    // selected there, each held once for the whole walk: a folder adds its name as the walk
    // goes down and the next entry takes its place, so that a deep tree holds its path once
    // and not once per level, and naming the files met costs no fresh strings.
    struct WalkPaths {
        std::string path;
        std::string realPath;
    };

    // One folder of a walk, within the walk's paths: where its own paths end, and the entry
    // selected in it.
    class FolderLevel {
    public:
        // The paths name the folder: its Windows-form path with its backslash, and the text
        // it is listed through.
        explicit FolderLevel(WalkPaths& paths)
            : m_paths(paths)
            , m_folderSize(paths.path.size())
            , m_listedSize(paths.realPath.size())
        {
        }

        // The folder as listed: its real path, with its separator, is what the entries'
        // names are put after. Where a walk starts, that is the listing's real folder, and
        // the text the walk was given is kept to name the folder by.
        void enter(platform::FolderListing& listing, bool walkStarts)
        {
            if (walkStarts)
                m_given = std::exchange(m_paths.realPath, std::move(listing.realFolder));
            else
                m_paths.realPath += '/';
            m_realFolderSize = m_paths.realPath.size();
        }

        // The text the folder was listed through, as its errors name it.
        const std::string& listed()
        {
            if (!m_given.empty())
                return m_given;
            m_paths.realPath.resize(m_listedSize);
            return m_paths.realPath;
        }

        void select(const std::string& rawName)
        {
            const std::string_view name(rawName.data(), std::min(rawName.find('\0'), rawName.size()));
            m_paths.path.resize(m_folderSize);
            m_paths.path += name;
            m_paths.realPath.resize(m_realFolderSize);
            m_paths.realPath += name;
        }
        const std::string& path() const { return m_paths.path; }
        const std::string& realPath() const { return m_paths.realPath; }

        // The selected folder as the walk enters it from this listing: the paths then name
        // it as a FolderLevel takes them.
        platform::ParentFolder enterSelected(const platform::FolderListing& listing)
        {
            m_paths.path += '\\';
            return platform::ParentFolder { listing.device, listing.folderDescriptor, name(), listing.heldFolderBound };
        }
        // The selected entry as the verdict opens it.
        platform::WalkedFile walked(const platform::FolderListing& listing, const platform::FolderEntry& entry) const
        {
            return platform::WalkedFile {
                m_paths.realPath, entry.isRegular ? listing.folderDescriptor : -1, name(), true, listing.othersMayChangeEntries
            };
        }

    private:
        // The selected entry's name, as the real path ends with it.
        const char* name() const { return m_paths.realPath.c_str() + m_realFolderSize; }

        WalkPaths& m_paths;
        std::size_t m_folderSize;
        std::size_t m_listedSize;
        std::size_t m_realFolderSize = 0;
        std::string m_given;
    };

    // What a folder's listing and walk take is given back when the walk leaves it: where
    // memory runs out in one, that folder is passed over like one that could not be read,
    // and the walk goes on with what it gave back, keeping what was found elsewhere.
    std::string outOfMemory() { return std::make_error_code(std::errc::not_enough_memory).message(); }

    // The paths name the folder as a FolderLevel takes them.
    void countFolder(ScanWalk& walk, WalkPaths& paths, std::int16_t topLevel,
        const std::optional<platform::ParentFolder>& parent)
    {
        ScanState& s = walk.state;
        FolderLevel level(paths);
        // The counting pass names no folder: one it could not count, the scanning pass tells.
        try {
            auto listing = startWalk(s, paths.realPath, topLevel, parent);
            level.enter(listing, !parent);
            for (const auto& entry : listing.entries) {
                if (s.WalkActive == OvFalse) {
                    s.CountingFiles = OvFalse;
                    return;
                }
                if (!isSkippedLink(entry)) {
                    if (!isFollowedFolder(entry)) {
                        AdvanceCounter(s.ScanTally, 1);
                    } else if (s.WalkActive == OvTrue) {
                        level.select(entry.name);
                        countFolder(walk, paths, OvFalse, level.enterSelected(listing));
                    } else {
                        s.CountingFiles = OvFalse;
                        return;
                    }
                }
                platform::PumpEvents();
            }
        } catch (const std::bad_alloc&) {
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

    // The paths name the folder as a FolderLevel takes them.
    void scanFolder(ScanWalk& walk, WalkPaths& paths, std::int16_t topLevel,
        const std::optional<platform::ParentFolder>& parent)
    {
        ScanState& s = walk.state;
        FolderLevel level(paths);
        try {
            auto listing = startWalk(s, paths.realPath, topLevel, parent);
            // A folder that could not be listed was not scanned, which is no clean verdict.
            if (!listing.ok && s.WalkActive == OvTrue && !isGone(listing, topLevel))
                walk.window.reportFolderError(paths.realPath, listing.error.message());
            level.enter(listing, !parent);
            // The files the extension filter lets through as it stands now.
            const bool filtering = walk.window.settingChecked(Switch::ExtensionFilter);
            const platform::FileReadAhead readAhead(listing, [filtering, &level](const platform::FolderEntry& entry) {
                if (!filtering)
                    return true;
                level.select(entry.name);
                return passesExtensionFilter(level.path());
            });
            for (const auto& entry : listing.entries) {
                if (s.WalkActive != OvTrue)
                    break;
                level.select(entry.name);
                // Paused, the walk sleeps until an event (RESUME, STOP, a close) comes.
                while (s.ScanPaused == OvTrue)
                    platform::WaitForEvents();
                if (entry.isOther) {
                    passOver(s);
                } else if (!isSkippedLink(entry)) {
                    if (!isFollowedFolder(entry)) {
                        scanFile(walk, level.path(), level.walked(listing, entry), ExtensionFilter::AsSet);
                    } else {
                        if (s.WalkActive == OvFalse)
                            break;
                        s.CurrentFolder.assign(level.path()).append("\\*.*");
                        scanFolder(walk, paths, OvFalse, level.enterSelected(listing));
                    }
                }
                platform::PumpEvents();
            }
        } catch (const std::bad_alloc&) {
            if (s.WalkActive == OvTrue)
                walk.window.reportFolderError(level.listed(), outOfMemory());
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
    WalkPaths paths { folder, folder };
    countFolder(walk, paths, topLevel, std::nullopt);
}

void ScanFolder(ScanWalk& walk, const std::string& root, std::int16_t topLevel)
{
    if (isFileRoot(root, topLevel)) {
        walk.state.WalkActive = OvTrue;
        scanFile(walk, root, platform::WalkedFile { root }, ExtensionFilter::Passed);
        return;
    }
    const std::string folder = EnsureBackslash(root);
    WalkPaths paths { folder, folder };
    scanFolder(walk, paths, topLevel, std::nullopt);
}

void ScanFolder(ScanWalk& walk, const std::string& root, const std::string& realRoot, std::int16_t topLevel)
{
    WalkPaths paths { EnsureBackslash(root), realRoot };
    scanFolder(walk, paths, topLevel, std::nullopt);
}

void StopScan(ScanState& state)
{
    state.WalkActive = OvFalse;
    state.ScanStopped = OvTrue;
}

void ScanFolderRealtime(ScanWalk& walk, std::string& folder)
{
    folder = EnsureBackslash(folder);
    WalkPaths paths { folder, folder };
    FolderLevel level(paths);
    auto listing = platform::ListWalkedFolder(folder, std::nullopt);
    if (!listing.ok)
        return;
    level.enter(listing, true);
    for (const auto& entry : listing.entries) {
        if (!entry.isFolder && !entry.isOther) {
            level.select(entry.name);
            walk.checkFileRealtime(level.path(), level.walked(listing, entry));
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
