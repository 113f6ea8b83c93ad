// Drive table: letters, folders and the conversion between Windows-form and Linux paths.
#include "platform/Drives.h"

#include "platform/bytes/AsciiCase.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <iterator>
#include <sys/stat.h>

namespace platform {

namespace {

    // The table file is a few lines; anything larger is not a table.
    constexpr std::size_t MaxTableFileBytes = 1 << 20;

    // Sizes must match before any byte is looked at; each byte pair is then compared after
    // AsciiCase::Upper.
    bool equalIgnoringAsciiCase(std::string_view a, std::string_view b)
    {
        return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
            return AsciiCase::Upper(x) == AsciiCase::Upper(y);
        });
    }

    // Only the first two characters are checked, so "c:\x" and "C:foo" both give 'C', while "1:"
    // or a lone "C" gives nullopt.
    std::optional<char> driveLetterOf(std::string_view text)
    {
        if (text.size() < 2 || text[1] != ':')
            return std::nullopt;
        const char letter = AsciiCase::Upper(text[0]);
        if (letter < 'A' || letter > 'Z')
            return std::nullopt;
        return letter;
    }

    // Carriage returns are stripped with blanks because lines are split on '\n' alone, so a table
    // saved with CRLF endings still reads; an all-blank line becomes empty.
    std::string_view trim(std::string_view text)
    {
        const auto first = text.find_first_not_of(" \t\r");
        if (first == std::string_view::npos)
            return {};
        const auto last = text.find_last_not_of(" \t\r");
        return text.substr(first, last - first + 1);
    }

    // Takes the text up to the next space or tab and leaves the remainder, separator included, in
    // `rest`. Example: "  C: /mnt/c fixed Data" gives "C:" and leaves " /mnt/c fixed Data".
    std::string_view nextToken(std::string_view& rest)
    {
        rest = trim(rest);
        const auto end = std::min(rest.find_first_of(" \t"), rest.size());
        const auto token = rest.substr(0, end);
        rest = rest.substr(end);
        return token;
    }

    // An unknown word gives nullopt, which makes fromText skip the whole line.
    std::optional<DriveType> typeNamed(std::string_view word)
    {
        if (equalIgnoringAsciiCase(word, "fixed"))
            return DriveType::Fixed;
        if (equalIgnoringAsciiCase(word, "removable"))
            return DriveType::Removable;
        if (equalIgnoringAsciiCase(word, "cdrom"))
            return DriveType::CdRom;
        return std::nullopt;
    }

    // Splits the part after "X:" into components, resolving "." and ".." the way Windows
    // does before it touches the disk: ".." at the root stays at the root.
    void componentsOf(std::string_view rest, std::vector<std::string_view>& parts)
    {
        // The views in `parts` point into the caller's text and must not outlive it. `parts` is
        // cleared first because toLinuxAsWritten reuses one list per thread. Example:
        // "\a\..\..\b\.\c" gives [b, c].
        parts.clear();
        while (!rest.empty()) {
            const auto end = static_cast<std::size_t>(
                std::find_if(rest.begin(), rest.end(), [](char c) { return c == '\\' || c == '/'; }) - rest.begin());
            const auto part = rest.substr(0, end);
            // The min lets the last component, which has no separator after it, end the loop.
            rest = rest.substr(std::min(end + 1, rest.size()));
            if (part.empty() || part == ".")
                continue;
            if (part == "..") {
                if (!parts.empty())
                    parts.pop_back();
                continue;
            }
            parts.push_back(part);
        }
    }

    // A dangling link counts as existing because links are not followed; a status error counts as
    // missing.
    bool existsNoFollow(const std::filesystem::path& path)
    {
        std::error_code ec;
        return std::filesystem::symlink_status(path, ec).type() != std::filesystem::file_type::not_found && !ec;
    }

    // Names of recently searched folders. A scan asks for the same missing name (the
    // drive root's autorun file, say) once per file; listing the folder every time would
    // cost more than the check. A folder's names are reused while its modification time
    // is unchanged and more than a few seconds old, since some file systems keep that
    // time in steps of up to two seconds.
    class FolderNameCache {
    public:
        // A cached listing is reused only for the same path, device, inode and nanosecond
        // modification time, and only once settled; otherwise the folder is listed again into the
        // next ring slot. A folder that cannot be stat'ed is never reused, and one that cannot be
        // listed gives no names.
        const std::vector<std::string>& namesOf(const std::filesystem::path& folder)
        {
            struct stat info { };
            const bool known = ::stat(folder.c_str(), &info) == 0;
            // Example: a folder modified at second 100 is reused only from second 104 on, since
            // 100 + 3 < 104.
            const auto settled = known && info.st_mtim.tv_sec + SettleSeconds < std::time(nullptr);
            for (auto& entry : m_entries) {
                if (entry.folder == folder && settled && entry.device == info.st_dev && entry.inode == info.st_ino
                    && entry.modified.tv_sec == info.st_mtim.tv_sec && entry.modified.tv_nsec == info.st_mtim.tv_nsec)
                    return entry.names;
            }
            Entry fresh { folder, info.st_dev, info.st_ino, info.st_mtim, {} };
            std::error_code ec;
            for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
                fresh.names.push_back(it->path().filename().string());
            // The slot is captured before m_next advances so that the returned reference is the
            // entry just filled; it stays valid until sixteen more listings wrap round to it.
            m_entries[m_next] = std::move(fresh);
            const std::size_t slot = m_next;
            m_next = (m_next + 1) % m_entries.size();
            return m_entries[slot].names;
        }

    private:
        static constexpr std::time_t SettleSeconds = 3;
        struct Entry {
            std::filesystem::path folder;
            dev_t device = 0;
            ino_t inode = 0;
            timespec modified {};
            std::vector<std::string> names;
        };
        std::array<Entry, 16> m_entries;
        std::size_t m_next = 0;
    };

    // The first entry, in sorted order, whose name equals the component ignoring ASCII case.
    std::optional<std::string> caseInsensitiveEntry(const std::filesystem::path& folder, std::string_view component)
    {
        static FolderNameCache cache;
        std::optional<std::string> best;
        // Of several matches the smallest by byte order wins, so the choice does not depend on
        // listing order: "README" beats "Readme" for "readme", since 'E' sorts before 'e'.
        for (const std::string& name : cache.namesOf(folder)) {
            if (equalIgnoringAsciiCase(name, component) && (!best || name < *best))
                best = name;
        }
        return best;
    }

    // A table file names folders: the folder and the file system object it is now.
    std::string folderIdentity(const std::filesystem::path& folder)
    {
        // The result has the form "<path>:<device>:<inode>", or only the path text when stat
        // fails, so a folder replaced by another object gets a new identity.
        struct stat info { };
        std::string identity = folder.string();
        if (::stat(folder.c_str(), &info) == 0) {
            for (const std::uintmax_t number : { std::uintmax_t(info.st_dev), std::uintmax_t(info.st_ino) }) {
                identity += ':';
                identity += std::to_string(number);
            }
        }
        return identity;
    }

    std::optional<DriveTable>& currentSlot()
    {
        static std::optional<DriveTable> table;
        return table;
    }

} // namespace

// Built once, on first use: from the file named by the environment variable when it is set and
// non-empty, else from the mount table. It stays until setCurrent replaces it.
DriveTable& DriveTable::current()
{
    auto& slot = currentSlot();
    if (!slot) {
        const char* file = std::getenv("ORVALIS_DRIVE_TABLE");
        slot = (file && *file) ? fromFile(file) : fromMounts();
    }
    return *slot;
}

// References from current() then see the new table, but Drive pointers taken from the old one no
// longer point into it.
void DriveTable::setCurrent(DriveTable table) { currentSlot() = std::move(table); }

// One byte more than the limit is read so an oversized file can be told apart. Such a file, or a
// missing one, gives an empty table that is still marked as coming from the file, so reread tries
// it again.
DriveTable DriveTable::fromFile(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::string text;
    text.resize(MaxTableFileBytes + 1);
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    const auto count = static_cast<std::size_t>(std::max<std::streamsize>(in.gcount(), 0));
    DriveTable table;
    if (count <= MaxTableFileBytes) {
        text.resize(count);
        table = fromText(text);
    }
    table.m_origin = Origin::File;
    table.m_file = file;
    return table;
}

// A file table is read again and keeps the drives addDrive gave it; a mount table passes itself so
// the new read can consult it. A table built from text cannot be read again, so a copy comes back.
DriveTable DriveTable::reread() const
{
    switch (m_origin) {
    case Origin::File: {
        DriveTable fresh = fromFile(m_file);
        keepAddedDrives(fresh);
        return fresh;
    }
    case Origin::Mounts:
        return fromMounts(m_roots, this);
    case Origin::Text:
        break;
    }
    return *this;
}

// Each line reads as letter, folder, type, then the trimmed rest as volume name. Example: "d:
// /media/usb removable My Stick" gives D:, /media/usb, Removable, "My Stick". A line that fails
// any check is skipped; for a repeated letter the first line wins.
DriveTable DriveTable::fromText(std::string_view text)
{
    DriveTable table;
    while (!text.empty()) {
        const auto end = std::min(text.find('\n'), text.size());
        std::string_view rest = text.substr(0, end);
        text = text.substr(std::min(end + 1, text.size()));

        const auto letterToken = nextToken(rest);
        const auto folder = nextToken(rest);
        const auto type = typeNamed(nextToken(rest));
        const auto letter = driveLetterOf(letterToken);
        if (!letter || letterToken.size() != 2 || !type || folder.empty() || folder.front() != '/'
            || folder.find('\0') != std::string_view::npos)
            continue;
        // lexically_normal keeps a trailing separator ("/mnt/c/" stays so), which is why toWindows
        // skips empty components.
        const auto path = std::filesystem::path(std::string(folder)).lexically_normal();
        table.insert(Drive { *letter, path, *type, std::string(trim(rest)), folderIdentity(path) });
    }
    return table;
}

// An added drive whose letter the fresh table already uses is dropped.
void DriveTable::keepAddedDrives(DriveTable& fresh) const
{
    for (const auto& drive : m_added) {
        if (fresh.insert(drive))
            fresh.m_added.push_back(drive);
    }
}

// Keeps m_drives sorted by letter with each letter at most once; a duplicate is refused with
// false.
bool DriveTable::insert(Drive drive)
{
    const auto at = std::lower_bound(
        m_drives.begin(), m_drives.end(), drive.letter, [](const Drive& d, char letter) { return d.letter < letter; });
    if (at != m_drives.end() && at->letter == drive.letter)
        return false;
    m_drives.insert(at, std::move(drive));
    return true;
}

// Letters are handed out from C upward; A and B are never given.
std::optional<char> DriveTable::freeLetter() const
{
    for (char letter = 'C'; letter <= 'Z'; ++letter) {
        if (!driveOf(std::string(1, letter) + ":"))
            return letter;
    }
    return std::nullopt;
}

// The drive is also recorded in m_added so that reread keeps it. The insert cannot be refused,
// since freeLetter just found the letter unused.
std::optional<char> DriveTable::addDrive(std::filesystem::path folder, DriveType type, std::string volumeName)
{
    const auto letter = freeLetter();
    if (!letter)
        return std::nullopt;
    const auto path = folder.lexically_normal();
    Drive drive { *letter, path, type, std::move(volumeName), folderIdentity(path) };
    m_added.push_back(drive);
    insert(std::move(drive));
    return letter;
}

const Drive* DriveTable::driveOf(std::string_view root) const
{
    const auto letter = driveLetterOf(root);
    if (!letter)
        return nullptr;
    const auto it = std::find_if(m_drives.begin(), m_drives.end(), [&](const Drive& d) { return d.letter == *letter; });
    return it == m_drives.end() ? nullptr : &*it;
}

// The "\\.\" device prefix is stripped from winPath itself, so the views in parts point into the
// caller's text. Whatever follows "X:" is taken from the drive's folder, so "C:foo" reads as
// "C:\foo".
const Drive* DriveTable::split(std::string_view& winPath, std::vector<std::string_view>& parts) const
{
    if (winPath.starts_with("\\\\.\\"))
        winPath.remove_prefix(4);
    // A NUL would silently cut the path short at the system call.
    if (winPath.find('\0') != std::string_view::npos)
        return nullptr;
    const Drive* drive = driveOf(winPath);
    if (drive)
        componentsOf(winPath.substr(2), parts);
    return drive;
}

// Joins the drive folder and the resolved components without any case matching. Example: with C:
// at "/", "C:\Users\..\tmp\x" gives "/tmp/x".
std::optional<std::string> DriveTable::toLinuxAsWritten(std::string_view winPath) const
{
    if (IsRealPath(winPath)) {
        // A NUL would silently cut the path short at the system call.
        if (winPath.find('\0') != std::string_view::npos)
            return std::nullopt;
        return std::string(winPath);
    }
    // Every file of a scan comes through here; the list keeps its room from one path to the next.
    thread_local std::vector<std::string_view> parts;
    const Drive* drive = split(winPath, parts);
    if (!drive)
        return std::nullopt;
    // Built as one string: a path object splits itself into components at every step.
    std::string exact = drive->folder.native();
    exact.reserve(exact.size() + winPath.size() + 1);
    for (const auto part : parts) {
        if (exact.empty() || exact.back() != '/')
            exact += '/';
        exact += part;
    }
    return exact;
}

// When the exact path is missing, components are matched one by one: as written if present, else
// by case-insensitive listing. After the first component found neither way, the rest are appended
// as written, since nothing can lie below a missing folder.
std::optional<std::filesystem::path> DriveTable::toLinux(std::string_view winPath) const
{
    const auto exact = toLinuxAsWritten(winPath);
    if (!exact)
        return std::nullopt;
    if (IsRealPath(winPath) || existsNoFollow(*exact))
        return std::filesystem::path(*exact);

    std::vector<std::string_view> parts;
    // split cannot fail here, since toLinuxAsWritten already accepted the same path.
    const Drive* drive = split(winPath, parts);
    std::filesystem::path resolved = drive->folder;
    bool missing = false;
    for (const auto part : parts) {
        const auto asWritten = resolved / std::string(part);
        if (!missing && !existsNoFollow(asWritten)) {
            if (const auto found = caseInsensitiveEntry(resolved, part)) {
                resolved /= *found;
                continue;
            }
            missing = true;
        }
        resolved = asWritten;
    }
    return resolved;
}

// The drive whose folder matches the most leading components wins; on a tie the lower letter
// stays. Example: C: at "/" and D: at "/media/usb" make "/media/usb/a" "D:\a" (three components
// against one), and the folder itself "D:\". Components compare case-sensitively.
std::optional<std::string> DriveTable::toWindows(const std::filesystem::path& linuxPath) const
{
    if (!linuxPath.is_absolute())
        return std::nullopt;
    const auto path = linuxPath.lexically_normal();
    const Drive* best = nullptr;
    std::size_t bestDepth = 0;
    std::vector<std::string> bestRest;
    for (const auto& drive : m_drives) {
        auto p = path.begin();
        std::size_t depth = 0;
        bool inside = true;
        for (const auto& part : drive.folder) {
            if (part.empty())
                continue; // the trailing separator of "/mnt/x/"
            if (p == path.end() || *p != part) {
                inside = false;
                break;
            }
            ++p;
            ++depth;
        }
        if (!inside || (best && depth <= bestDepth))
            continue;
        best = &drive;
        bestDepth = depth;
        bestRest.clear();
        for (; p != path.end(); ++p) {
            if (!p->empty())
                bestRest.push_back(p->string());
        }
    }
    if (!best)
        return std::nullopt;
    std::string result { best->letter, ':' };
    for (const auto& part : bestRest)
        result += "\\" + part;
    if (bestRest.empty())
        result += "\\";
    return result;
}

// Only "X:" and "X:\" name a root; "C:\x" gives NoRootDir.
DriveType DriveTable::typeOf(std::string_view root) const
{
    if (root.size() > 3 || (root.size() == 3 && root[2] != '\\'))
        return DriveType::NoRootDir;
    const Drive* drive = driveOf(root);
    return drive ? drive->type : DriveType::NoRootDir;
}

std::string DriveTable::volumeNameOf(std::string_view root) const
{
    const Drive* drive = (typeOf(root) == DriveType::NoRootDir) ? nullptr : driveOf(root);
    return drive ? drive->volumeName : std::string();
}

// Text holding a backslash, or a path under no drive, is shown in its Linux form; this may build
// the current table.
std::string ShownPathOf(const std::filesystem::path& linuxPath)
{
    const auto text = linuxPath.string();
    if (text.find('\\') != std::string::npos)
        return text;
    return DriveTable::current().toWindows(linuxPath).value_or(text);
}

} // namespace platform
