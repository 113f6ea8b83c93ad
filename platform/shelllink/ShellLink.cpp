// Shell-link reader: header, target item list, link-info block and string data.
#include "platform/shelllink/ShellLink.h"

#include "platform/bytes/ByteView.h"

#include <algorithm>
#include <array>
#include <vector>

namespace platform {

namespace {

    constexpr std::uint32_t kHeaderSize = 0x4C;
    constexpr std::array<std::uint8_t, 16> kLinkClsid
        = { 0x01, 0x14, 0x02, 0x00, 0x00, 0x00, 0x00, 0x00, 0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46 };
    // The identifier that a 0x1F item must carry at offset 4 for the item list to be read as a
    // path.
    constexpr std::array<std::uint8_t, 16> kMyComputerClsid
        = { 0xE0, 0x4F, 0xD0, 0x20, 0xEA, 0x3A, 0x69, 0x10, 0xA2, 0xD8, 0x08, 0x00, 0x2B, 0x30, 0x30, 0x9D };

    // Bits of the header's flags word at 0x14; the five string fields follow the link-info block
    // in the same order as their bits here.
    enum LinkFlag : std::uint32_t {
        HasTargetIdList = 0x01,
        HasLinkInfo = 0x02,
        HasName = 0x04,
        HasRelativePath = 0x08,
        HasWorkingDir = 0x10,
        HasArguments = 0x20,
        HasIconLocation = 0x40,
        IsUnicode = 0x80,
    };

    constexpr std::uint32_t kFileEntryExtension = 0xBEEF0004;

    std::string joinPath(std::string base, const std::string& tail)
    {
        if (tail.empty())
            return base;
        if (!base.empty() && base.back() != '\\')
            base.push_back('\\');
        return base + tail;
    }

    // The long name that a file-entry item keeps in its extension block; where the
    // name starts depends on the block's version.
    std::optional<std::string> longNameOf(const ByteView& block)
    {
        const auto size = block.le<std::uint16_t>(0);
        const auto version = block.le<std::uint16_t>(2);
        const auto signature = block.le<std::uint32_t>(4);
        // Size is at 0, version at 2 and signature at 4; any unreadable field, another signature
        // or a version under 3 means there is no long name.
        if (!size || !version || !signature || *signature != kFileEntryExtension || *version < 3)
            return std::nullopt;
        std::size_t nameAt = 0x14;
        // The name starts at 0x14 up to version 6, 0x26 at version 7, 0x2A at 8 and 0x2E from 9
        // on.
        if (*version >= 7)
            nameAt = 0x26;
        if (*version >= 8)
            nameAt += 4;
        if (*version >= 9)
            nameAt += 4;
        // Reads stay within the block's own size field, or within the bytes present when that
        // field is larger.
        const auto inside = block.sub(0, std::min<std::size_t>(*size, block.size()));
        if (!inside || !inside->holds(nameAt, 2))
            return std::nullopt;
        std::string name = inside->cString16(nameAt);
        if (name.empty())
            return std::nullopt;
        return name;
    }

    // One file or folder item: the short name, replaced by the long name of its
    // extension block when there is one.
    std::optional<std::string> fileEntryName(const ByteView& item, std::uint8_t type)
    {
        constexpr std::size_t nameAt = 14;
        if (!item.holds(nameAt, 1))
            return std::nullopt;
        const bool unicode = (type & 0x04) != 0;
        std::string name;
        std::size_t after = nameAt;
        if (unicode) {
            name = item.cString16(nameAt);
            while (item.le<std::uint16_t>(after).value_or(0) != 0)
                after += 2;
            after += 2;
        } else {
            const std::string raw = item.cString(nameAt);
            name = ansiToUtf8(raw);
            after += raw.size() + 1;
            // An 8-bit name is padded to an even offset: ABC at 14 ends at 18, and AB ends at 17,
            // which is rounded up to 18.
            after += after % 2;
        }
        if (const auto longName = longNameOf(item.from(after)))
            name = *longName;
        if (name.empty())
            return std::nullopt;
        return name;
    }

    // The path that the target item list names, empty when it does not lead to a
    // file-system object under the computer's drives.
    std::string pathFromIdList(const ByteView& list)
    {
        std::string path;
        bool haveVolume = false;
        std::size_t at = 0;
        while (true) {
            // Each item starts with its 16-bit size, which counts the size field itself; a zero or
            // unreadable size ends the list.
            const auto size = list.le<std::uint16_t>(at);
            if (!size || *size == 0)
                break;
            const auto item = list.sub(at, *size);
            // An item that runs past the end, or is too short to hold its type byte at offset 2,
            // empties the whole path.
            if (!item || *size < 3)
                return {};
            at += *size;
            const std::uint8_t type = item->bytes()[2];
            if (type == 0x1F) {
                const auto clsid = item->sub(4, 16);
                if (!clsid || !std::ranges::equal(clsid->bytes(), kMyComputerClsid))
                    return {};
            } else if ((type & 0x70) == 0x20) {
                std::string volume = item->cString(3);
                if (volume.size() < 2 || volume[1] != ':')
                    return {};
                path = volume.substr(0, 2) + "\\";
                haveVolume = true;
            } else if ((type & 0x70) == 0x30 && haveVolume) {
                const auto name = fileEntryName(*item, type);
                if (!name)
                    return {};
                path = joinPath(path, *name);
            } else {
                return {};
            }
        }
        return path;
    }

    // Reads a NUL-terminated text at an offset within the link-info block; offset 0
    // means the block does not hold it.
    std::optional<std::string> infoString(const ByteView& info, std::uint32_t offset, bool unicode)
    {
        if (offset == 0 || offset >= info.size())
            return std::nullopt;
        return unicode ? info.cString16(offset) : ansiToUtf8(info.cString(offset));
    }

    std::string pathFromLinkInfo(const ByteView& info)
    {
        const auto headerSize = info.le<std::uint32_t>(4);
        const auto flags = info.le<std::uint32_t>(8);
        const auto localBase = info.le<std::uint32_t>(16);
        const auto network = info.le<std::uint32_t>(20);
        const auto suffix = info.le<std::uint32_t>(24);
        // Any unreadable field among the header size, the flags and the three offsets gives an
        // empty path.
        if (!headerSize || !flags || !localBase || !network || !suffix)
            return {};
        // A header of at least 0x24 bytes also holds the UTF-16 offsets of the base and the
        // suffix, at 28 and 32.
        const bool unicodeOffsets = *headerSize >= 0x24;
        const auto localBase16 = unicodeOffsets ? info.le<std::uint32_t>(28) : std::nullopt;
        const auto suffix16 = unicodeOffsets ? info.le<std::uint32_t>(32) : std::nullopt;

        std::string tail;
        if (auto text = suffix16 ? infoString(info, *suffix16, true) : std::nullopt)
            tail = *text;
        else if (auto ansi = infoString(info, *suffix, false))
            tail = *ansi;

        // Flag 0x1 joins a non-empty local base, tried as UTF-16 first, with the suffix; this wins
        // over the network name.
        if (*flags & 0x1) {
            auto base = localBase16 ? infoString(info, *localBase16, true) : std::nullopt;
            if (!base)
                base = infoString(info, *localBase, false);
            if (base && !base->empty())
                return joinPath(*base, tail);
        }
        if (*flags & 0x2) {
            const auto share = info.from(*network);
            // Flag 0x2 reads the share name's offset at 8 inside the network block, and that
            // offset must fall within the block.
            const auto netNameAt = share.le<std::uint32_t>(8);
            if (netNameAt && *netNameAt != 0 && *netNameAt < share.size())
                return joinPath(ansiToUtf8(share.cString(*netNameAt)), tail);
        }
        return {};
    }

} // namespace

std::optional<ShellLink> ParseShellLink(std::span<const std::uint8_t> bytes)
{
    const ByteView file(bytes);
    const auto headerSize = file.le<std::uint32_t>(0);
    const auto clsid = file.sub(4, 16);
    const auto flags = file.le<std::uint32_t>(0x14);
    // The bytes are not a link unless the size field is 0x4C, the class identifier matches, the
    // flags are readable and the whole header is present.
    if (!headerSize || *headerSize != kHeaderSize || !clsid || !std::ranges::equal(clsid->bytes(), kLinkClsid) || !flags
        || !file.holds(0, kHeaderSize))
        return std::nullopt;

    ShellLink link;
    std::size_t at = kHeaderSize;
    std::string listPath;
    if (*flags & HasTargetIdList) {
        const auto listSize = file.le<std::uint16_t>(at);
        // The list's 16-bit size does not count its own two bytes, so the list begins two bytes
        // further on.
        const auto list = listSize ? file.sub(at + 2, *listSize) : std::nullopt;
        // A list that does not fit still yields a link, with an empty target and empty arguments.
        if (!list)
            return link;
        listPath = pathFromIdList(*list);
        at += 2 + *listSize;
    }
    std::string infoPath;
    if (*flags & HasLinkInfo) {
        const auto infoSize = file.le<std::uint32_t>(at);
        const auto info = infoSize ? file.sub(at, *infoSize) : std::nullopt;
        // The link-info size counts itself; a block that does not fit or is under 4 bytes keeps
        // the list's path and ends parsing.
        if (!info || *infoSize < 4) {
            link.TargetPath = listPath;
            return link;
        }
        infoPath = pathFromLinkInfo(*info);
        at += *infoSize;
    }
    link.TargetPath = infoPath.empty() ? listPath : infoPath;

    const bool unicode = (*flags & IsUnicode) != 0;
    for (const LinkFlag field : { HasName, HasRelativePath, HasWorkingDir, HasArguments, HasIconLocation }) {
        if (!(*flags & field))
            continue;
        // Each field is a 16-bit character count followed by the characters, two bytes each when
        // IsUnicode is set.
        const auto count = file.le<std::uint16_t>(at);
        if (!count)
            break;
        at += 2;
        std::optional<std::string> text;
        if (unicode) {
            text = file.utf16(at, *count);
            at += 2 * std::size_t { *count };
        } else if (const auto raw = file.sub(at, *count)) {
            text = ansiToUtf8(std::string(raw->bytes().begin(), raw->bytes().end()));
            at += *count;
        }
        // Fields after the first unreadable one are not read, and the target path already found is
        // kept.
        if (!text)
            break;
        // Only the arguments are kept; the other fields are read only to step over them.
        if (field == HasArguments)
            link.Arguments = *text;
    }
    return link;
}

std::optional<ShellLink> ParseShellLink(std::string_view bytes)
{
    return ParseShellLink(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
}

} // namespace platform
