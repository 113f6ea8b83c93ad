// Shell-link files for the tests, laid out as the desktop shell writes them.
#include "tests/platform/shelllink/ShellLinkBuilder.h"

#include <array>

namespace ovtest {

namespace {

    // Little-endian: the low byte first.
    void put16(std::vector<std::uint8_t>& out, std::uint32_t v)
    {
        out.push_back(static_cast<std::uint8_t>(v));
        out.push_back(static_cast<std::uint8_t>(v >> 8));
    }

    void put32(std::vector<std::uint8_t>& out, std::uint32_t v)
    {
        put16(out, v & 0xFFFF);
        put16(out, v >> 16);
    }

    // Each char becomes one 16-bit unit; going through uint8 keeps bytes of 0x80 and above from
    // sign-extending, so 0xE9 writes E9 00.
    void putAscii16(std::vector<std::uint8_t>& out, const std::string& text)
    {
        for (const char c : text)
            put16(out, static_cast<std::uint8_t>(c));
    }

    // Overwrites two bytes already in out, used to patch in a size once the length is known.
    void set16(std::vector<std::uint8_t>& out, std::size_t at, std::uint32_t v)
    {
        out[at] = static_cast<std::uint8_t>(v);
        out[at + 1] = static_cast<std::uint8_t>(v >> 8);
    }

    // Splits at each backslash; a trailing backslash adds no empty last part, but a doubled one
    // keeps an empty part between. "C:\\Dir\\a.exe" gives C:, Dir and a.exe.
    std::vector<std::string> split(const std::string& path)
    {
        std::vector<std::string> parts;
        std::string current;
        for (const char c : path) {
            if (c == '\\') {
                parts.push_back(current);
                current.clear();
            } else {
                current.push_back(c);
            }
        }
        if (!current.empty())
            parts.push_back(current);
        return parts;
    }

    // Short 8.3-style name: upper case, cut to eight characters before the dot.
    std::string shortName(const std::string& name)
    {
        std::string out;
        // The first eight characters of the whole name, with only a to z raised: "Documents" gives
        // "DOCUMENT~1".
        for (const char c : name.substr(0, 8))
            out.push_back(static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : c));
        return out + "~1";
    }

    std::vector<std::uint8_t> fileEntryItem(const std::string& name, bool isLast, bool longNames)
    {
        // The first two bytes are the item's size, filled in at the end; the last part of the path
        // gets different type and attribute values from the parts before it.
        std::vector<std::uint8_t> item { 0, 0, static_cast<std::uint8_t>(isLast ? 0x32 : 0x31), 0 };
        put32(item, 1234); // size
        put32(item, 0); // date and time
        put16(item, isLast ? 0x20 : 0x10);
        const std::string shortText = longNames ? shortName(name) : name;
        item.insert(item.end(), shortText.begin(), shortText.end());
        item.push_back(0);
        // The NUL-terminated short name is padded to an even length: "docs" makes 14 + 5 = 19
        // bytes, padded to 20.
        if (item.size() % 2)
            item.push_back(0);
        // With long names an extension block follows with the full name as 16-bit units and a NUL;
        // its last 16-bit field is the block's own offset within the item, and its size is patched
        // into its first two bytes.
        if (longNames) {
            const std::size_t blockStart = item.size();
            put16(item, 0); // size, set below
            put16(item, 9);
            put32(item, 0xBEEF0004);
            put32(item, 0);
            put32(item, 0);
            put16(item, 0x2E);
            put16(item, 0);
            put32(item, 7);
            put32(item, 0);
            put32(item, 0);
            put32(item, 0);
            put16(item, 0);
            put32(item, 0);
            put32(item, 0);
            putAscii16(item, name);
            put16(item, 0);
            put16(item, static_cast<std::uint32_t>(blockStart));
            set16(item, blockStart, static_cast<std::uint32_t>(item.size() - blockStart));
        }
        // The item size covers everything written, including any extension block.
        set16(item, 0, static_cast<std::uint32_t>(item.size()));
        return item;
    }

    std::vector<std::uint8_t> itemList(const std::string& path, bool longNames)
    {
        std::vector<std::uint8_t> list;
        const std::array<std::uint8_t, 16> computer
            = { 0xE0, 0x4F, 0xD0, 0x20, 0xEA, 0x3A, 0x69, 0x10, 0xA2, 0xD8, 0x08, 0x00, 0x2B, 0x30, 0x30, 0x9D };
        // The first item is 20 bytes: its size, two bytes and a 16-byte id.
        put16(list, 20);
        list.push_back(0x1F);
        list.push_back(0x50);
        list.insert(list.end(), computer.begin(), computer.end());

        const auto parts = split(path);
        // The volume item is a fixed 25 bytes: its size, a zero, a type byte and the first part
        // plus a backslash, such as "C:\\", zero-filled to 25; parts.at(0) throws on an empty
        // path.
        std::vector<std::uint8_t> volume { 25, 0, 0x2F };
        const std::string root = parts.at(0) + "\\";
        volume.insert(volume.end(), root.begin(), root.end());
        volume.resize(25, 0);
        list.insert(list.end(), volume.begin(), volume.end());
        // Each later part becomes a file entry item, with the last one flagged as such.
        for (std::size_t i = 1; i < parts.size(); ++i) {
            const auto item = fileEntryItem(parts[i], i + 1 == parts.size(), longNames);
            list.insert(list.end(), item.begin(), item.end());
        }
        // A zero 16-bit size ends the list.
        put16(list, 0);
        return list;
    }

    std::vector<std::uint8_t> linkInfo(const std::string& base, const std::string& suffix)
    {
        // Header of 0x1C bytes, a small volume id, then the two ANSI texts.
        std::vector<std::uint8_t> volumeId;
        // A 17-byte volume id: its size, the drive type, one more value, and a label offset of 16
        // that points at the zero byte closing it, an empty label.
        put32(volumeId, 17);
        put32(volumeId, 3); // fixed drive
        put32(volumeId, 0x1234);
        put32(volumeId, 16);
        volumeId.push_back(0);
        const std::uint32_t volumeAt = 0x1C;
        // With a base of "C:\\a.exe", 8 characters, the base starts at 0x1C + 17 = 45 and the
        // suffix at 54, and an empty suffix makes the total 55.
        const auto baseAt = static_cast<std::uint32_t>(volumeAt + volumeId.size());
        const auto suffixAt = static_cast<std::uint32_t>(baseAt + base.size() + 1);
        const auto total = static_cast<std::uint32_t>(suffixAt + suffix.size() + 1);

        std::vector<std::uint8_t> info;
        // The seven header dwords make up the 0x1C bytes: total size, header size, flags, the
        // volume id offset, the base path offset, a zero offset and the suffix offset.
        put32(info, total);
        put32(info, 0x1C);
        put32(info, 1);
        put32(info, volumeAt);
        put32(info, baseAt);
        put32(info, 0);
        put32(info, suffixAt);
        info.insert(info.end(), volumeId.begin(), volumeId.end());
        info.insert(info.end(), base.begin(), base.end());
        info.push_back(0);
        info.insert(info.end(), suffix.begin(), suffix.end());
        info.push_back(0);
        return info;
    }

    void putString(std::vector<std::uint8_t>& out, const std::string& text, bool unicode)
    {
        // The count is in characters, so a unicode string takes twice that many bytes after it.
        put16(out, static_cast<std::uint32_t>(text.size()));
        if (unicode)
            putAscii16(out, text);
        else
            out.insert(out.end(), text.begin(), text.end());
    }

} // namespace

std::vector<std::uint8_t> buildShellLink(const ShellLinkSpec& fields)
{
    // Each flag bit is set only when its optional field is present, and the sections below are
    // appended in the same order.
    std::uint32_t flags = 0;
    if (fields.itemListPath)
        flags |= 0x01;
    if (fields.infoBase)
        flags |= 0x02;
    if (fields.name)
        flags |= 0x04;
    if (fields.arguments)
        flags |= 0x20;
    if (fields.unicode)
        flags |= 0x80;

    std::vector<std::uint8_t> out;
    // The header is 0x4C bytes: its own size, a 16-byte class id and the flags, zero-filled up to
    // 0x4C.
    put32(out, 0x4C);
    const std::array<std::uint8_t, 16> clsid
        = { 0x01, 0x14, 0x02, 0x00, 0x00, 0x00, 0x00, 0x00, 0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46 };
    out.insert(out.end(), clsid.begin(), clsid.end());
    put32(out, flags);
    out.resize(0x4C, 0);

    if (fields.itemListPath) {
        const auto list = itemList(*fields.itemListPath, fields.longNames);
        // The item list is preceded by its 16-bit length, while the link info carries its own
        // total size in its first dword.
        put16(out, static_cast<std::uint32_t>(list.size()));
        out.insert(out.end(), list.begin(), list.end());
    }
    if (fields.infoBase) {
        const auto info = linkInfo(*fields.infoBase, fields.infoSuffix);
        out.insert(out.end(), info.begin(), info.end());
    }
    if (fields.name)
        putString(out, *fields.name, fields.unicode);
    if (fields.arguments)
        putString(out, *fields.arguments, fields.unicode);
    put32(out, 0); // no extra data blocks
    return out;
}

} // namespace ovtest
