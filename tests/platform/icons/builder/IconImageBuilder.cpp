// Executable images with icon resources for the tests: headers, one resource
// section with the icon and group-icon directories, data entries and bitmaps.
#include "tests/platform/icons/builder/IconImageBuilder.h"
#include "platform/bytes/ByteWriter.h"

#include <algorithm>
#include <stdexcept>

namespace ovtest {

namespace {

    // Appends zero bytes until the length is a multiple of multiple; it does nothing when the
    // length already is one.
    void pad(std::vector<std::uint8_t>& out, std::size_t multiple)
    {
        while (out.size() % multiple)
            out.push_back(0);
    }

    // Writes a bitmap as icon resources hold it: a 40-byte info header whose height is twice the
    // side, because the mask rows follow the colour rows, then the palette, the colour rows and
    // the mask rows, each bottom row first.
    std::vector<std::uint8_t> bitmapOf(const TestIcon& icon)
    {
        const auto side = static_cast<std::size_t>(icon.size);
        std::vector<std::uint32_t> palette;
        // The palette lists each distinct pixel value once, in first-seen order; a framed icon
        // gives two entries, black and the fill.
        if (icon.bits == 4) {
            for (const auto p : icon.pixels)
                if (std::ranges::find(palette, p) == palette.end())
                    palette.push_back(p);
            if (palette.size() > 16)
                throw std::invalid_argument("too many colours for 4 bits");
        }
        std::vector<std::uint8_t> out;
        platform::Put32(out, 40);
        platform::Put32(out, static_cast<std::uint32_t>(icon.size));
        platform::Put32(out, static_cast<std::uint32_t>(2 * icon.size));
        platform::Put16(out, 1);
        platform::Put16(out, static_cast<std::uint32_t>(icon.bits));
        // These six zero dwords cover compression, image size, both resolutions and the two colour
        // counts.
        for (int i = 0; i < 6; ++i)
            platform::Put32(out, 0);
        // Offset 32 is the low byte of the colours-used count; one byte is enough, since the
        // palette holds at most 16 entries.
        if (icon.bits == 4)
            out[32] = static_cast<std::uint8_t>(palette.size());
        // Each 0x00RRGGBB value written little-endian gives blue, green, red and zero, the byte
        // order of a palette entry.
        for (const auto c : palette)
            platform::Put32(out, c);
        // y runs from side - 1 down to 0, so the bottom row is written first.
        for (std::size_t y = side; y-- > 0;) {
            const std::size_t rowStart = out.size();
            for (std::size_t x = 0; x < side; ++x) {
                const std::uint32_t p = icon.pixels.at(y * side + x);
                if (icon.bits == 4) {
                    const auto index = static_cast<std::uint8_t>(std::ranges::find(palette, p) - palette.begin());
                    // Two pixels share a byte: an even column starts a new byte in the high nibble
                    // and the odd column after it ORs into the low nibble; with an odd side the
                    // last byte keeps a zero low nibble.
                    if (x % 2 == 0)
                        out.push_back(static_cast<std::uint8_t>(index << 4));
                    else
                        out.back() |= index;
                } else {
                    out.push_back(static_cast<std::uint8_t>(p));
                    out.push_back(static_cast<std::uint8_t>(p >> 8));
                    out.push_back(static_cast<std::uint8_t>(p >> 16));
                    if (icon.bits == 32)
                        out.push_back(static_cast<std::uint8_t>(p >> 24));
                }
            }
            // Rows are padded to four bytes: 16 pixels take 8 bytes at 4 bits and 48 at 24 bits,
            // both already aligned, while a 17-pixel 24-bit row of 51 bytes would gain one.
            while ((out.size() - rowStart) % 4)
                out.push_back(0);
        }
        for (std::size_t y = side; y-- > 0;) {
            const std::size_t rowStart = out.size();
            // One bit per pixel, with the leftmost pixel in bit 7; a 16-pixel row takes 2 bytes,
            // padded to 4, and an empty mask leaves every bit zero, all opaque.
            for (std::size_t x = 0; x < side; x += 8) {
                std::uint8_t bits = 0;
                for (std::size_t b = 0; b < 8 && x + b < side; ++b)
                    if (!icon.mask.empty() && icon.mask.at(y * side + x + b))
                        bits |= static_cast<std::uint8_t>(0x80 >> b);
                out.push_back(bits);
            }
            while ((out.size() - rowStart) % 4)
                out.push_back(0);
        }
        return out;
    }

    // A directory of id entries; each target is an offset inside the section,
    // subdirectories marked with the high bit.
    void directory(std::vector<std::uint8_t>& out, const std::vector<std::pair<std::uint32_t, std::uint32_t>>& entries)
    {
        // The 16-byte header is all zero apart from its last 16-bit field, the count of id
        // entries; the named-entry count before it stays zero.
        for (int i = 0; i < 3; ++i)
            platform::Put32(out, 0);
        platform::Put16(out, 0);
        platform::Put16(out, static_cast<std::uint32_t>(entries.size()));
        // Each entry takes 8 bytes, so a directory of n entries is 16 + 8n bytes long, the size
        // dirSize assumes below.
        for (const auto& [id, target] : entries) {
            platform::Put32(out, id);
            platform::Put32(out, target);
        }
    }

    // Data entries give addresses as the section's virtual address plus the offset within the
    // section, while the section's bytes sit at file offset 0x400.
    constexpr std::uint32_t kSectionRva = 0x2000;
    constexpr std::uint32_t kSectionFileOffset = 0x400;
    // The high bit of an entry's target marks a subdirectory rather than a data entry.
    constexpr std::uint32_t kSubdir = 0x80000000;

    std::vector<std::uint8_t> resourceSection(const std::vector<TestIcon>& icons)
    {
        // The icon bitmaps come first, in list order, then the group; trailing zero bytes count
        // toward both the data entry size and the group's byte count.
        std::vector<std::vector<std::uint8_t>> blobs;
        for (const auto& icon : icons) {
            blobs.push_back(bitmapOf(icon));
            blobs.back().resize(blobs.back().size() + icon.trailing, 0);
        }
        std::vector<std::uint8_t> group;
        platform::Put16(group, 0);
        platform::Put16(group, 1);
        platform::Put16(group, static_cast<std::uint32_t>(icons.size()));
        // Each 14-byte group entry gives width, height, a colour count of 16 only for 4-bit
        // images, a reserved byte, planes, bit depth, the byte count and the id i + 1 that matches
        // the icon's name entry.
        for (std::size_t i = 0; i < icons.size(); ++i) {
            group.push_back(static_cast<std::uint8_t>(icons[i].size));
            group.push_back(static_cast<std::uint8_t>(icons[i].size));
            group.push_back(icons[i].bits == 4 ? 16 : 0);
            group.push_back(0);
            platform::Put16(group, 1);
            platform::Put16(group, static_cast<std::uint32_t>(icons[i].bits));
            platform::Put32(group, static_cast<std::uint32_t>(blobs[i].size()));
            platform::Put16(group, static_cast<std::uint32_t>(i + 1));
        }
        blobs.push_back(group);

        // Layout: root, type directories, name directories, language directories,
        // data entries, then the data itself.
        const std::size_t n = icons.size();
        const auto dirSize = [](std::size_t entries) { return static_cast<std::uint32_t>(16 + 8 * entries); };
        const std::uint32_t root = 0;
        // With two icons the root takes bytes 0 to 32, the icon type directory sits at 32, the
        // group's at 64, the language directories at 88, the data entries at 88 + 3 × 24 = 160 and
        // the data at 160 + 3 × 16 = 208.
        const std::uint32_t iconTypeDir = root + dirSize(2);
        const std::uint32_t groupTypeDir = iconTypeDir + dirSize(n);
        const std::uint32_t langDirs = groupTypeDir + dirSize(1);
        const std::uint32_t dataEntries = langDirs + dirSize(1) * static_cast<std::uint32_t>(n + 1);
        std::uint32_t dataAt = dataEntries + 16 * static_cast<std::uint32_t>(n + 1);

        std::vector<std::uint8_t> out;
        // The root holds two type entries: id 3 leads to the icon names and id 14 to the group's
        // single name.
        directory(out, { { 3, kSubdir | iconTypeDir }, { 14, kSubdir | groupTypeDir } });
        std::vector<std::pair<std::uint32_t, std::uint32_t>> iconNames;
        for (std::size_t i = 0; i < n; ++i)
            iconNames.emplace_back(i + 1, kSubdir | (langDirs + dirSize(1) * static_cast<std::uint32_t>(i)));
        directory(out, iconNames);
        // The group takes name 1 and the language directory after the n icon ones.
        directory(out, { { 1, kSubdir | (langDirs + dirSize(1) * static_cast<std::uint32_t>(n)) } });
        // Each icon and the group get one language directory with a single entry whose target
        // lacks the high bit, so it points at a data entry.
        for (std::size_t i = 0; i <= n; ++i)
            directory(out, { { 0x409, dataEntries + 16 * static_cast<std::uint32_t>(i) } });
        for (const auto& blob : blobs) {
            // dataAt advances by the blob size rounded up to four, the same padding the next loop
            // writes, so each address matches where its blob lands; a 21-byte blob takes 24.
            platform::Put32(out, kSectionRva + dataAt);
            platform::Put32(out, static_cast<std::uint32_t>(blob.size()));
            platform::Put32(out, 0);
            platform::Put32(out, 0);
            dataAt += static_cast<std::uint32_t>((blob.size() + 3) / 4 * 4);
        }
        for (const auto& blob : blobs) {
            out.insert(out.end(), blob.begin(), blob.end());
            pad(out, 4);
        }
        // The section is padded to a multiple of 0x200; the header's sizes and the resource
        // directory slot record this padded length.
        pad(out, 0x200);
        return out;
    }

} // namespace

std::vector<std::uint8_t> buildImageWithIcons(const std::vector<TestIcon>& icons)
{
    // With no icons the section is empty, so the section header records size 0 and the resource
    // directory slot stays zero.
    const std::vector<std::uint8_t> rsrc = icons.empty() ? std::vector<std::uint8_t>() : resourceSection(icons);
    std::vector<std::uint8_t> out(0x80, 0);
    out[0] = 'M';
    out[1] = 'Z';
    // Offset 0x3C holds the file offset of the signature, 0x80, just past the zeroed block.
    platform::Set32(out, 0x3C, 0x80);
    platform::Put32(out, 0x4550); // "PE" and two NULs
    platform::Put16(out, 0x014C);
    platform::Put16(out, 1); // sections
    // The time stamp and symbol fields are zero; the 224 written next is the optional header's
    // size, and the section table follows those 224 bytes.
    platform::Put32(out, 0);
    platform::Put32(out, 0);
    platform::Put32(out, 0);
    platform::Put16(out, 224);
    platform::Put16(out, 0x0102);
    const std::size_t optional = out.size();
    out.resize(optional + 224, 0);
    out[optional] = 0x0B;
    out[optional + 1] = 0x01;
    platform::Set32(out, optional + 16, 0x1000); // entry point
    // Offset 92 holds the number of data directories, 16 of 8 bytes each from offset 96; 96 + 16
    // is the third slot, which takes the section's address and size.
    platform::Set32(out, optional + 92, 16);
    if (!icons.empty()) {
        platform::Set32(out, optional + 96 + 16, kSectionRva);
        platform::Set32(out, optional + 96 + 20, static_cast<std::uint32_t>(rsrc.size()));
    }
    const std::size_t section = out.size();
    out.resize(section + 40, 0);
    const char name[] = ".rsrc";
    // Only the five name characters are copied; the rest of the 8-byte name field is already zero.
    std::copy(name, name + 5, out.begin() + static_cast<std::ptrdiff_t>(section));
    platform::Set32(out, section + 8, static_cast<std::uint32_t>(rsrc.size()));
    platform::Set32(out, section + 12, kSectionRva);
    platform::Set32(out, section + 16, static_cast<std::uint32_t>(rsrc.size()));
    platform::Set32(out, section + 20, kSectionFileOffset);
    platform::Set32(out, section + 36, 0x40000040);
    // The headers end at 0x80 + 4 + 20 + 224 + 40 = 0x1A0, so zero bytes fill the file up to
    // 0x400, the raw data offset the section header gives.
    out.resize(kSectionFileOffset, 0);
    out.insert(out.end(), rsrc.begin(), rsrc.end());
    return out;
}

// Fills every pixel with color, then gives each edge pixel colour 0 and mask 1; a 16-pixel icon
// keeps rows and columns 1 to 14 opaque in the colour.
TestIcon framedIcon(int size, int bits, std::uint32_t color)
{
    TestIcon icon;
    icon.size = size;
    icon.bits = bits;
    const auto side = static_cast<std::size_t>(size);
    icon.pixels.assign(side * side, color);
    icon.mask.assign(side * side, 0);
    for (std::size_t y = 0; y < side; ++y)
        for (std::size_t x = 0; x < side; ++x)
            if (x == 0 || y == 0 || x + 1 == side || y + 1 == side) {
                icon.pixels[y * side + x] = 0;
                icon.mask[y * side + x] = 1;
            }
    return icon;
}

// Matches a framed 16-pixel icon drawn at 0,0 on a 17 × 17 white canvas: the transparent frame
// shows white, as do row and column 16 outside the icon.
std::vector<std::uint8_t> framedIconPicture(std::uint32_t color)
{
    // 884 bytes of pixels (0x374) after the 54-byte headers.
    std::vector<std::uint8_t> file = { 'B', 'M', 0xAA, 0x03, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0, 40, 0, 0, 0, 17, 0, 0, 0,
        17, 0, 0, 0, 1, 0, 24, 0, 0, 0, 0, 0, 0x74, 0x03, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0 };
    // y starts at 16, so the bottom row comes first; each row is 17 × 3 = 51 bytes plus one zero
    // pad byte, 52 in all, and 17 rows give 884.
    for (int y = 16; y >= 0; --y) {
        for (int x = 0; x < 17; ++x) {
            const bool icon = x >= 1 && x <= 14 && y >= 1 && y <= 14;
            const std::uint32_t p = icon ? color : 0xFFFFFF;
            file.insert(file.end(),
                { static_cast<std::uint8_t>(p), static_cast<std::uint8_t>(p >> 8),
                    static_cast<std::uint8_t>(p >> 16) });
        }
        file.push_back(0);
    }
    return file;
}

} // namespace ovtest
