// Drive table built from the mounts: the root file system as C:, removable and optical media after it.
#include "platform/Drives.h"

#include <fstream>
#include <set>
#include <sstream>

namespace platform {

namespace {

    int digitValue(char c, int base)
    {
        // Any character that is not a hex digit gets 99, which is at least every base used here,
        // so it fails the check below and gives -1; for example 'f' gives 15, which fails in base
        // 8 and passes in base 16.
        const int value = (c >= '0' && c <= '9') ? c - '0'
            : (c >= 'a' && c <= 'f')             ? c - 'a' + 10
            : (c >= 'A' && c <= 'F')             ? c - 'A' + 10
                                                 : 99;
        return value < base ? value : -1;
    }

    // Mount points escape blanks as octal ("\040"), disk labels as hex ("\x20").
    std::string unescape(const std::string& text)
    {
        std::string out;
        for (std::size_t i = 0; i < text.size(); ++i) {
            // An escape needs three characters after the backslash: octal "\040" uses i+1..i+3 and
            // hex "\x20" uses i+2..i+3. For "a\040b" the digits 0, 4 and 0 give 32, a blank, and i
            // skips past them. An escape with a bad digit is copied as written, backslash
            // included.
            if (text[i] == '\\' && i + 3 < text.size()) {
                const bool hex = text[i + 1] == 'x';
                const int base = hex ? 16 : 8;
                const std::size_t first = hex ? i + 2 : i + 1;
                int value = 0;
                bool valid = true;
                for (std::size_t k = first; k <= i + 3; ++k) {
                    const int digit = digitValue(text[k], base);
                    valid = valid && digit >= 0;
                    value = value * base + digit;
                }
                if (valid) {
                    out += static_cast<char>(value);
                    i += 3;
                    continue;
                }
            }
            out += text[i];
        }
        return out;
    }

    // Gives an empty string when the file is missing or unreadable, which the callers take as "no
    // flag".
    std::string firstLineOf(const std::filesystem::path& file)
    {
        std::ifstream in(file);
        std::string line;
        std::getline(in, line);
        return line;
    }

    std::optional<DriveType> mediaTypeOf(const MountRoots& roots, const std::string& device, const std::string& fsType)
    {
        if (fsType == "iso9660" || fsType == "udf")
            return DriveType::CdRom;
        // The device number ("8:1") names a link under sys/dev/block; its canonical target's name
        // ("sda1", "sr0") is the kernel's name for the device, and a device with no such entry is
        // not a medium.
        const std::filesystem::path sys = roots.sys / "dev" / "block" / device;
        std::error_code ec;
        const auto name = std::filesystem::canonical(sys, ec).filename().string();
        if (ec)
            return std::nullopt;
        if (name.starts_with("sr"))
            return DriveType::CdRom;
        // A partition carries no flag of its own; its disk does.
        std::string removable = firstLineOf(sys / "removable");
        if (removable.empty())
            removable = firstLineOf(sys / ".." / "removable");
        if (removable == "1")
            return DriveType::Removable;
        return std::nullopt;
    }

    // The device a mount's source names, looked up below the given /dev.
    std::filesystem::path deviceFile(const MountRoots& roots, const std::string& source)
    {
        const std::filesystem::path path(source);
        // A relative source, or a tree that is the real /dev, is used unchanged; in a made-up tree
        // "/dev/sdb1" becomes roots.dev/"sdb1", and a source outside /dev is kept as it is.
        if (!path.is_absolute() || roots.dev == "/dev")
            return path;
        const auto relative = path.lexically_relative("/dev");
        return relative.empty() || *relative.begin() == ".." ? path : roots.dev / relative;
    }

    std::string labelOf(const MountRoots& roots, const std::string& source)
    {
        std::error_code ec;
        const auto device = std::filesystem::canonical(deviceFile(roots, source), ec);
        if (ec)
            return {};
        // Both sides are canonical, so a label link matches the device however either is named; a
        // failed step gives no label rather than an error.
        for (std::filesystem::directory_iterator it(roots.dev / "disk" / "by-label", ec), end; !ec && it != end;
             it.increment(ec)) {
            std::error_code linkEc;
            if (std::filesystem::canonical(it->path(), linkEc) == device && !linkEc)
                return unescape(it->path().filename().string());
        }
        return {};
    }

    struct Mount {
        std::string id;
        std::string device;
        std::filesystem::path point;
        std::string fsType;
        std::string source;
    };

    std::vector<Mount> readMounts(const MountRoots& roots)
    {
        std::vector<Mount> mounts;
        std::ifstream in(roots.proc / "self" / "mountinfo");
        for (std::string line; std::getline(in, line);) {
            std::istringstream fields(line);
            std::string id, parent, device, root, point, word;
            // A mountinfo line holds the mount number, its parent's number, the device number, the
            // root within the file system and the mount point, then optional fields up to "-",
            // then the file-system type and the source.
            fields >> id >> parent >> device >> root >> point;
            while (fields >> word && word != "-") { }
            Mount mount { id, device, unescape(point), {}, {} };
            fields >> mount.fsType >> mount.source;
            // A line without a type after the "-" is dropped.
            if (!mount.fsType.empty())
                mounts.push_back(std::move(mount));
        }
        return mounts;
    }

} // namespace

DriveTable DriveTable::fromMounts(const MountRoots& roots, const DriveTable* previous)
{
    DriveTable table;
    table.m_origin = Origin::Mounts;
    table.m_roots = roots;
    std::string rootLabel;
    const auto mounts = readMounts(roots);
    for (const auto& mount : mounts) {
        if (mount.point == "/")
            rootLabel = labelOf(roots, mount.source);
    }
    // C: is inserted before anything else, so no medium can take its letter.
    table.insert(Drive { 'C', "/", DriveType::Fixed, rootLabel, "/" });
    if (previous)
        previous->keepAddedDrives(table);

    // A mount is known by its number, which the kernel never gives to two mounts at once,
    // its device and its mount point.
    std::vector<Drive> media;
    std::set<std::filesystem::path> seen;
    for (const auto& mount : mounts) {
        // Only the first mount listed at a folder counts, and mounts at "/" never become media.
        if (mount.point == "/" || !seen.insert(mount.point).second)
            continue;
        if (const auto type = mediaTypeOf(roots, mount.device, mount.fsType))
            media.push_back(
                Drive { 0, mount.point.lexically_normal(), *type, labelOf(roots, mount.source),
                mount.id + ":" + mount.device + ":" + mount.point.string() });
    }
    // Media still mounted keep their letters; new ones take the lowest free letters.
    for (auto& drive : media) {
        if (!previous)
            break;
        for (const auto& before : previous->m_drives) {
            // The medium keeps its old letter only when the insert succeeds; otherwise its letter
            // stays 0 and the next loop gives it a free one.
            if (before.identity == drive.identity && table.insert(Drive { before.letter, drive.folder, drive.type,
                                                                  drive.volumeName, drive.identity }))
                drive.letter = before.letter;
        }
    }
    for (auto& drive : media) {
        if (drive.letter != 0)
            continue;
        const auto letter = table.freeLetter();
        // Once the letters run out, the remaining media are left off the table.
        if (!letter)
            break;
        drive.letter = *letter;
        table.insert(drive);
    }
    return table;
}

} // namespace platform
