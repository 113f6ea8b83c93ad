// Drive table built from the mounts: the root file system as C:, removable and optical media after it.
#include "platform/Drives.h"

#include <fstream>
#include <set>
#include <sstream>

namespace platform {

namespace {

    int digitValue(char c, int base)
    {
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

    std::string firstLineOf(const std::filesystem::path& file)
    {
        std::ifstream in(file);
        std::string line;
        std::getline(in, line);
        return line;
    }

    std::optional<DriveType> mediaTypeOf(const std::string& device, const std::string& fsType)
    {
        if (fsType == "iso9660" || fsType == "udf")
            return DriveType::CdRom;
        const std::filesystem::path sys = "/sys/dev/block/" + device;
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

    std::string labelOf(const std::string& source)
    {
        std::error_code ec;
        const auto device = std::filesystem::canonical(source, ec);
        if (ec)
            return {};
        for (std::filesystem::directory_iterator it("/dev/disk/by-label", ec), end; !ec && it != end;
             it.increment(ec)) {
            std::error_code linkEc;
            if (std::filesystem::canonical(it->path(), linkEc) == device && !linkEc)
                return unescape(it->path().filename().string());
        }
        return {};
    }

    struct Mount {
        std::string device;
        std::filesystem::path point;
        std::string fsType;
        std::string source;
    };

    std::vector<Mount> readMounts()
    {
        std::vector<Mount> mounts;
        std::ifstream in("/proc/self/mountinfo");
        for (std::string line; std::getline(in, line);) {
            std::istringstream fields(line);
            std::string id, parent, device, root, point, word;
            fields >> id >> parent >> device >> root >> point;
            while (fields >> word && word != "-") { }
            Mount mount { device, unescape(point), {}, {} };
            fields >> mount.fsType >> mount.source;
            if (!mount.fsType.empty())
                mounts.push_back(std::move(mount));
        }
        return mounts;
    }

} // namespace

DriveTable DriveTable::fromMounts()
{
    DriveTable table;
    std::string rootLabel;
    const auto mounts = readMounts();
    for (const auto& mount : mounts) {
        if (mount.point == "/")
            rootLabel = labelOf(mount.source);
    }
    table.insert(Drive { 'C', "/", DriveType::Fixed, rootLabel });

    std::set<std::filesystem::path> seen;
    for (const auto& mount : mounts) {
        if (mount.point == "/" || !seen.insert(mount.point).second)
            continue;
        if (const auto type = mediaTypeOf(mount.device, mount.fsType))
            table.addDrive(mount.point, *type, labelOf(mount.source));
    }
    return table;
}

} // namespace platform
