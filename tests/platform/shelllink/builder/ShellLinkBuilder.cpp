// Shell-link files for the tests, laid out as the desktop shell writes them.
#include "tests/platform/shelllink/builder/ShellLinkBuilder.h"
#include "platform/bytes/ByteWriter.h"

#include <array>

namespace ovtest {

namespace {

    // Each char becomes one 16-bit unit holding its byte value. The uint8_t cast keeps bytes above
    // 127 as 0x80–0xFF instead of sign-extending them. No encoding is done, so only single-byte
    // text comes out as intended.
    void putAscii16(std::vector<std::uint8_t>& out, const std::string& text)
    {
        for (const char c : text)
            platform::Put16(out, static_cast<std::uint8_t>(c));
    }

    // Empty pieces between two backslashes are kept, but a trailing backslash adds nothing. For
    // example "C:\a\" gives {"C:", "a"}. An empty path gives an empty vector, and itemList's
    // parts.at(0) then throws.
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
        // Only the first eight characters are kept and "~1" is always appended. "Program Files"
        // becomes "PROGRAM ~1" and "Tools" becomes "TOOLS~1".
        std::string out;
        for (const char c : name.substr(0, 8))
            out.push_back(static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : c));
        return out + "~1";
    }

    // The leading size word is patched at the end. The last path part gets type 0x32 and attribute
    // 0x20, earlier parts 0x31 and 0x10. Size and date are fixed values.
    std::vector<std::uint8_t> fileEntryItem(const std::string& name, bool isLast, bool longNames)
    {
        std::vector<std::uint8_t> item { 0, 0, static_cast<std::uint8_t>(isLast ? 0x32 : 0x31), 0 };
        platform::Put32(item, 1234); // size
        platform::Put32(item, 0); // date and time
        platform::Put16(item, isLast ? 0x20 : 0x10);
        const std::string shortText = longNames ? shortName(name) : name;
        item.insert(item.end(), shortText.begin(), shortText.end());
        item.push_back(0);
        // Pads the item to an even length so the extension block starts on a two-byte boundary.
        if (item.size() % 2)
            item.push_back(0);
        // The extension block holds a size placeholder, version 9, a signature, fixed fields, the
        // long name as 16-bit units with a zero terminator, and finally the block's own offset
        // within the item.
        if (longNames) {
            const std::size_t blockStart = item.size();
            platform::Put16(item, 0); // size, set below
            platform::Put16(item, 9);
            platform::Put32(item, 0xBEEF0004);
            platform::Put32(item, 0);
            platform::Put32(item, 0);
            platform::Put16(item, 0x2E);
            platform::Put16(item, 0);
            platform::Put32(item, 7);
            platform::Put32(item, 0);
            platform::Put32(item, 0);
            platform::Put32(item, 0);
            platform::Put16(item, 0);
            platform::Put32(item, 0);
            platform::Put32(item, 0);
            putAscii16(item, name);
            platform::Put16(item, 0);
            // The closing word is where the block starts inside the item, counted from the item's
            // first byte.
            platform::Put16(item, static_cast<std::uint32_t>(blockStart));
            // The block size runs from blockStart through the offset word just written.
            platform::Set16(item, blockStart, static_cast<std::uint32_t>(item.size() - blockStart));
        }
        // The item size counts its own two size bytes.
        platform::Set16(item, 0, static_cast<std::uint32_t>(item.size()));
        return item;
    }

    // The list holds a 20-byte root item, a 25-byte volume item, one file-entry item per remaining
    // path part, and a zero word that ends the list.
    std::vector<std::uint8_t> itemList(const std::string& path, bool longNames)
    {
        std::vector<std::uint8_t> list;
        const std::array<std::uint8_t, 16> computer
            = { 0xE0, 0x4F, 0xD0, 0x20, 0xEA, 0x3A, 0x69, 0x10, 0xA2, 0xD8, 0x08, 0x00, 0x2B, 0x30, 0x30, 0x9D };
        // 20 = two size bytes + the 0x501F word + the 16-byte identifier.
        platform::Put16(list, 20);
        platform::Put16(list, 0x501F); // a root item (0x1F) for the computer folder (sort index 0x50)
        platform::PutBytes(list, computer);

        const auto parts = split(path);
        // Size 25, a zero byte and type 0x2F, then the drive text. resize zero-pads it to exactly
        // 25 bytes and would also cut a drive text longer than 22 characters.
        std::vector<std::uint8_t> volume { 25, 0, 0x2F };
        const std::string root = parts.at(0) + "\\";
        volume.insert(volume.end(), root.begin(), root.end());
        volume.resize(25, 0);
        list.insert(list.end(), volume.begin(), volume.end());
        // parts[0] is the drive, already written. The last index marks the file item.
        for (std::size_t i = 1; i < parts.size(); ++i) {
            const auto item = fileEntryItem(parts[i], i + 1 == parts.size(), longNames);
            list.insert(list.end(), item.begin(), item.end());
        }
        platform::Put16(list, 0);
        return list;
    }

    // All offsets are relative to the start of the block. The header fields are total size, header
    // size 0x1C, flags 1, volume-id offset, base offset, a zero field, and suffix offset.
    std::vector<std::uint8_t> linkInfo(const std::string& base, const std::string& suffix)
    {
        // Header of 0x1C bytes, a small volume id, then the two ANSI texts.
        std::vector<std::uint8_t> volumeId;
        // Four 32-bit fields plus one zero byte make 17, the first field. The fourth field, 16, is
        // the offset of that zero byte.
        platform::Put32(volumeId, 17);
        platform::Put32(volumeId, 3); // fixed drive
        platform::Put32(volumeId, 0x1234);
        platform::Put32(volumeId, 16);
        volumeId.push_back(0);
        const std::uint32_t volumeAt = 0x1C;
        // Worked example: base "D:\Games\" (9 chars) gives baseAt = 28 + 17 = 45. Then suffixAt =
        // 45 + 9 + 1 = 55, and total = 55 + 8 + 1 = 64 for "play.exe".
        const auto baseAt = static_cast<std::uint32_t>(volumeAt + volumeId.size());
        const auto suffixAt = static_cast<std::uint32_t>(baseAt + base.size() + 1);
        const auto total = static_cast<std::uint32_t>(suffixAt + suffix.size() + 1);

        std::vector<std::uint8_t> info;
        platform::Put32(info, total);
        platform::Put32(info, 0x1C);
        platform::Put32(info, 1);
        platform::Put32(info, volumeAt);
        platform::Put32(info, baseAt);
        platform::Put32(info, 0);
        platform::Put32(info, suffixAt);
        info.insert(info.end(), volumeId.begin(), volumeId.end());
        info.insert(info.end(), base.begin(), base.end());
        info.push_back(0);
        info.insert(info.end(), suffix.begin(), suffix.end());
        info.push_back(0);
        return info;
    }

    // The count is in characters, not bytes. Unicode text takes two bytes per character, and
    // neither form gets a terminator.
    void putString(std::vector<std::uint8_t>& out, const std::string& text, bool unicode)
    {
        platform::Put16(out, static_cast<std::uint32_t>(text.size()));
        if (unicode)
            putAscii16(out, text);
        else
            out.insert(out.end(), text.begin(), text.end());
    }

} // namespace

std::vector<std::uint8_t> buildShellLink(const ShellLinkSpec& fields)
{
    // Bit 0x01 marks an item list, 0x02 link info, 0x04 a name, 0x20 arguments and 0x80 unicode
    // strings. The parser relies on these bits to know which sections follow.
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
    platform::Put32(out, 0x4C);
    const std::array<std::uint8_t, 16> clsid
        = { 0x01, 0x14, 0x02, 0x00, 0x00, 0x00, 0x00, 0x00, 0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46 };
    platform::PutBytes(out, clsid);
    platform::Put32(out, flags);
    // Zero-fills the rest of the 0x4C-byte header after the size, class identifier and flags.
    out.resize(0x4C, 0);

    if (fields.itemListPath) {
        const auto list = itemList(*fields.itemListPath, fields.longNames);
        // The item list is preceded by its length, which excludes the length word itself. Link
        // info needs no prefix because its first field is its own total size.
        platform::Put16(out, static_cast<std::uint32_t>(list.size()));
        out.insert(out.end(), list.begin(), list.end());
    }
    if (fields.infoBase) {
        const auto info = linkInfo(*fields.infoBase, fields.infoSuffix);
        out.insert(out.end(), info.begin(), info.end());
    }
    // The name goes before the arguments. A parser that misses the name would read its bytes as
    // the arguments.
    if (fields.name)
        putString(out, *fields.name, fields.unicode);
    if (fields.arguments)
        putString(out, *fields.arguments, fields.unicode);
    // A zero 32-bit word ends the file.
    platform::Put32(out, 0); // no extra data blocks
    return out;
}

} // namespace ovtest
