// Icon resources of an executable image: section table, resource directory, group
// icon, and the device-independent bitmap of the chosen icon image.
#include "platform/icons/IconResourceReader.h"

#include "platform/bytes/ByteView.h"

#include <cstdlib>
#include <limits>

namespace platform {

namespace {

    // The standard resource type ids for one icon image and for an icon group.
    constexpr std::uint32_t kTypeIcon = 3;
    constexpr std::uint32_t kTypeGroupIcon = 14;
    // In a directory entry, this bit marks a named entry, or a target that is another directory.
    constexpr std::uint32_t kHighBit = 0x80000000;
    // Colour depth of the desktop the icon is chosen for.
    constexpr int kDisplayDepth = 32;
    // The largest icon side; a group entry stores 256 as 0.
    constexpr int kMaxIconSide = 256;

    // The three section header fields needed to turn an image address into a file offset.
    struct Section {
        std::uint32_t virtualAddress;
        std::uint32_t rawSize;
        std::uint32_t rawOffset;
    };

    // Reads a PE image through ProgramBytes, a piece at a time. load() must succeed first: it
    // fills the section table and the resource root that at(), resource() and every directory read
    // depend on. The ProgramBytes must outlive the Image.
    class Image {
    public:
        explicit Image(ProgramBytes& file)
            : m_file(file)
        {
        }

        // Finds the resource directory; false when the bytes are no image that has one.
        bool load()
        {
            // 0x3C holds the offset of the PE header, and the file needs "MZ" at 0 and "PE\0\0" at
            // that offset.
            const auto headerAt = le<std::uint32_t>(0x3C);
            if (le<std::uint16_t>(0) != 0x5A4D || !headerAt || le<std::uint32_t>(*headerAt) != 0x4550)
                return false;
            // The COFF file header follows the 4-byte signature: the section count is at +2, the
            // optional header size at +16, and the optional header begins at +20.
            const std::size_t coff = std::size_t { *headerAt } + 4;
            const auto sectionCount = le<std::uint16_t>(coff + 2);
            const auto optionalSize = le<std::uint16_t>(coff + 16);
            const std::size_t optional = coff + 20;
            const auto magic = le<std::uint16_t>(optional);
            // 0x10B is PE32 and 0x20B is PE32+; they differ in where the data directories start.
            if (!sectionCount || !optionalSize || !magic || (*magic != 0x10B && *magic != 0x20B))
                return false;
            // The directories start 96 bytes into a PE32 optional header and 112 into a PE32+ one,
            // with their count in the 4 bytes before. Each entry is 8 bytes and resources are
            // entry 2, so the resource address lies at +16.
            const std::size_t directories = optional + (*magic == 0x10B ? 96 : 112);
            const auto directoryCount = le<std::uint32_t>(directories - 4);
            const auto resourceRva = le<std::uint32_t>(directories + 2 * 8);
            // At least 3 directories are needed for entry 2 to exist, and an address of 0 means
            // the image has no resources.
            if (!directoryCount || *directoryCount < 3 || !resourceRva || *resourceRva == 0)
                return false;
            // The 40-byte section headers start right after the optional header, at its declared
            // size. Each header has its address at +12, raw size at +16 and raw offset at +20.
            const std::size_t table = optional + *optionalSize;
            for (std::size_t i = 0; i < *sectionCount; ++i) {
                const std::size_t at = table + 40 * i;
                const auto va = le<std::uint32_t>(at + 12);
                const auto rawSize = le<std::uint32_t>(at + 16);
                const auto rawOffset = le<std::uint32_t>(at + 20);
                // A section header that runs past the readable bytes rejects the whole file.
                if (!va || !rawSize || !rawOffset)
                    return false;
                m_sections.push_back({ *va, *rawSize, *rawOffset });
            }
            // The root directory's 16-byte header must lie inside one section and also be readable
            // from the file.
            const auto root = offsetOf(*resourceRva, 16);
            if (!root || !m_file.view(*root, 16))
                return false;
            m_resourcesAt = *root;
            return true;
        }

        // The bytes at an address of the loaded image, when the file holds all of them.
        std::optional<ByteView> at(std::uint32_t rva, std::uint32_t length) const
        {
            const auto offset = offsetOf(rva, length);
            return offset ? m_file.view(*offset, length) : std::nullopt;
        }

        // The data of a resource: the first language of the type's entry, the first
        // entry of the type when id is nullopt.
        std::optional<ByteView> resource(std::uint32_t type, std::optional<std::uint32_t> id) const
        {
            // Walks the three levels: type, then name or id, then language. resource(14, nullopt),
            // for example, takes type 14's subdirectory, its first entry (which must lead to a
            // subdirectory), and that entry's first language, which must be a data entry.
            const auto names = subdirectory(0, type);
            if (!names)
                return std::nullopt;
            std::optional<std::uint32_t> languages;
            if (id) {
                languages = subdirectory(*names, *id);
            } else if (const auto first = firstEntry(*names); first && (*first & kHighBit) != 0) {
                languages = *first & ~kHighBit;
            }
            if (!languages)
                return std::nullopt;
            const auto dataEntry = firstEntry(*languages);
            if (!dataEntry || (*dataEntry & kHighBit) != 0)
                return std::nullopt;
            // A data entry holds an image address, not an offset from the resource root, followed
            // by the size at +4; at() maps both through the sections.
            const auto rva = resourceLe<std::uint32_t>(*dataEntry);
            const auto size = resourceLe<std::uint32_t>(std::size_t { *dataEntry } + 4);
            if (!rva || !size)
                return std::nullopt;
            return at(*rva, *size);
        }

    private:
        // Returns nullopt unless the file holds all sizeof(T) bytes at the offset.
        template <std::unsigned_integral T> std::optional<T> le(std::size_t offset) const
        {
            const auto bytes = m_file.view(offset, sizeof(T));
            return bytes ? bytes->le<T>(0) : std::nullopt;
        }

        // Resource directories are read from the resource root to the end of the file.
        template <std::unsigned_integral T> std::optional<T> resourceLe(std::size_t offset) const
        {
            // Directory and entry offsets count from the resource root, which is a file offset
            // after load().
            return le<T>(m_resourcesAt + offset);
        }

        // Where an address of the loaded image lies in the file, when its section holds
        // the whole length.
        std::optional<std::size_t> offsetOf(std::uint32_t rva, std::uint32_t length) const
        {
            // Uses the first section whose raw data contains the address; the length must fit
            // before that section's raw end. For example, address 0x1000, raw size 0x200, rva
            // 0x11F0 and length 0x20 leave only 0x10 bytes, so the answer is nullopt.
            for (const Section& s : m_sections) {
                if (rva < s.virtualAddress || rva - s.virtualAddress >= s.rawSize)
                    continue;
                const std::uint32_t inside = rva - s.virtualAddress;
                if (length > s.rawSize - inside)
                    return std::nullopt;
                return std::size_t { s.rawOffset } + inside;
            }
            return std::nullopt;
        }

        // Entries are 8 bytes: a name (high bit set) or id, then an offset, its high
        // bit set when it leads to a subdirectory.
        struct Entry {
            std::uint32_t name;
            std::uint32_t target;
        };

        // A directory has a 16-byte header with the named count at +12 and the id count at +14,
        // and all entries follow it. Returns the target of the first entry that visit accepts;
        // returns nullopt when none is accepted or when an entry cannot be read.
        template <typename Visit> std::optional<std::uint32_t> scan(std::uint32_t directory, Visit visit) const
        {
            const auto named = resourceLe<std::uint16_t>(std::size_t { directory } + 12);
            const auto ids = resourceLe<std::uint16_t>(std::size_t { directory } + 14);
            if (!named || !ids)
                return std::nullopt;
            const std::size_t count = std::size_t { *named } + *ids;
            for (std::size_t i = 0; i < count; ++i) {
                const std::size_t entryAt = std::size_t { directory } + 16 + 8 * i;
                const auto name = resourceLe<std::uint32_t>(entryAt);
                const auto target = resourceLe<std::uint32_t>(entryAt + 4);
                if (!name || !target)
                    return std::nullopt;
                if (visit(Entry { *name, *target }))
                    return *target;
            }
            return std::nullopt;
        }

        // The subdirectory of the entry with this id.
        std::optional<std::uint32_t> subdirectory(std::uint32_t directory, std::uint32_t id) const
        {
            // Only id entries (high bit clear) match, and the match must lead to a subdirectory; a
            // matching data entry gives nullopt.
            const auto target = scan(directory, [id](Entry e) { return (e.name & kHighBit) == 0 && e.name == id; });
            if (!target || (*target & kHighBit) == 0)
                return std::nullopt;
            return *target & ~kHighBit;
        }

        // The first entry's offset, subdirectory bit kept.
        std::optional<std::uint32_t> firstEntry(std::uint32_t directory) const
        {
            // Gives nullopt for an empty directory.
            return scan(directory, [](Entry) { return true; });
        }

        ProgramBytes& m_file;
        std::size_t m_resourcesAt = 0;
        std::vector<Section> m_sections;
    };

    // One icon in a group: its size with 0 already read as 256, its bit depth, and the id of its
    // icon-image resource.
    struct GroupEntry {
        int width;
        int height;
        int bits;
        std::uint16_t id;
    };

    // The entry the desktop picks: the smallest size difference first, then the
    // depth closest to the display's.
    std::optional<GroupEntry> bestEntry(const ByteView& group, int size)
    {
        // The group header holds a type at +2, which must be 1 for icons, and a count at +4;
        // 14-byte entries start at +6.
        const auto count = group.le<std::uint16_t>(4);
        if (group.le<std::uint16_t>(2) != 1 || !count)
            return std::nullopt;
        std::optional<GroupEntry> best;
        int bestSizeDiff = std::numeric_limits<int>::max();
        int bestDepthDiff = std::numeric_limits<int>::max();
        for (std::size_t i = 0; i < *count; ++i) {
            const auto entry = group.sub(6 + 14 * i, 14);
            // An entry cut off by the end of the data stops the search and keeps the best entry so
            // far.
            if (!entry)
                break;
            const std::uint8_t* b = entry->bytes().data();
            const int width = b[0] == 0 ? 256 : b[0];
            const int height = b[1] == 0 ? 256 : b[1];
            int bits = *entry->le<std::uint16_t>(6);
            // A zero bit count is derived from the colour-count byte: 2 colours give 1 bit, 16
            // give 4, and anything else gives 8.
            if (bits == 0)
                bits = b[2] == 2 ? 1 : b[2] == 16 ? 4 : 8;
            // Size counts before depth: asked for 32, a 32×32 8-bit entry (difference 0) beats a
            // 48×48 32-bit one (difference 32). Because the comparison is strict, ties keep the
            // earlier entry.
            const int sizeDiff = std::abs(size - width) + std::abs(size - height);
            const int depthDiff = std::abs(kDisplayDepth - bits);
            if (sizeDiff < bestSizeDiff || (sizeDiff == bestSizeDiff && depthDiff < bestDepthDiff)) {
                best = GroupEntry { width, height, bits, *entry->le<std::uint16_t>(12) };
                bestSizeDiff = sizeDiff;
                bestDepthDiff = depthDiff;
            }
        }
        return best;
    }

    // Rows are padded to 4 bytes: width 20 takes 4 bytes at 1 bit and 60 bytes at 24 bits.
    std::size_t stride(std::size_t width, std::size_t bits) { return (width * bits + 31) / 32 * 4; }

    // A device-independent bitmap with its height doubled for the mask that follows
    // the colour rows.
    std::optional<IconImage> decodeBitmap(const ByteView& dib)
    {
        // These are info header fields: header size, width, height, bits at +14, compression at
        // +16 and colours used at +32. Only uncompressed bitmaps are accepted.
        const auto headerSize = dib.le<std::uint32_t>(0);
        const auto rawWidth = dib.le<std::uint32_t>(4);
        const auto rawHeight = dib.le<std::uint32_t>(8);
        const auto bits = dib.le<std::uint16_t>(14);
        const auto compression = dib.le<std::uint32_t>(16);
        const auto colorsUsed = dib.le<std::uint32_t>(32);
        if (!headerSize || *headerSize < 40 || !rawWidth || !rawHeight || !bits || !compression || !colorsUsed
            || *compression != 0)
            return std::nullopt;
        const auto width = static_cast<std::int32_t>(*rawWidth);
        // The stored height covers the colour rows and the mask rows, so 64 means a 32-high icon.
        // A negative (top-down) height ends up at or below 0 and is rejected.
        const std::int32_t height = static_cast<std::int32_t>(*rawHeight) / 2;
        if (width <= 0 || height <= 0 || width > kMaxIconSide || height > kMaxIconSide)
            return std::nullopt;
        const int depth = *bits;
        if (depth != 1 && depth != 4 && depth != 8 && depth != 16 && depth != 24 && depth != 32)
            return std::nullopt;

        std::size_t paletteSize = 0;
        // Up to 8 bits use a palette: colours-used when it is nonzero and below 2^depth, otherwise
        // the full 2^depth. For example, 4 bits with a count of 0 give 16 four-byte entries.
        if (depth <= 8)
            paletteSize = *colorsUsed != 0 && *colorsUsed < (1u << depth) ? *colorsUsed : (1u << depth);
        const std::size_t paletteAt = *headerSize;
        const std::size_t colorAt = paletteAt + 4 * paletteSize;
        const std::size_t colorStride = stride(static_cast<std::size_t>(width), static_cast<std::size_t>(depth));
        const std::size_t maskAt = colorAt + colorStride * static_cast<std::size_t>(height);
        const std::size_t maskStride = stride(static_cast<std::size_t>(width), 1);
        // The colour rows must be present, and every raw byte read below stays within this check
        // or the mask check.
        if (!dib.holds(colorAt, colorStride * static_cast<std::size_t>(height)))
            return std::nullopt;
        // Some icons leave the mask out; every pixel is then opaque.
        const bool haveMask = dib.holds(maskAt, maskStride * static_cast<std::size_t>(height));

        IconImage icon;
        icon.width = width;
        icon.height = height;
        icon.color.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
        icon.mask.resize(icon.color.size());
        const std::uint8_t* bytes = dib.bytes().data();
        for (std::int32_t y = 0; y < height; ++y) {
            // Rows are stored bottom-up.
            const std::size_t row = colorAt + colorStride * static_cast<std::size_t>(height - 1 - y);
            const std::size_t maskRow = maskAt + maskStride * static_cast<std::size_t>(height - 1 - y);
            for (std::int32_t x = 0; x < width; ++x) {
                const auto ux = static_cast<std::size_t>(x);
                std::uint32_t pixel = 0;
                if (depth <= 8) {
                    // Pixels are packed from the high bit down: at depth 4, x = 3 lies at bit 12,
                    // which is byte 1 with shift 0, the low nibble.
                    const std::size_t bitAt = ux * static_cast<std::size_t>(depth);
                    const unsigned shift = 8 - depth - static_cast<unsigned>(bitAt % 8);
                    const unsigned index = (bytes[row + bitAt / 8] >> shift) & ((1u << depth) - 1);
                    if (index < paletteSize)
                        pixel = *dib.le<std::uint32_t>(paletteAt + 4 * index) & 0xFFFFFF;
                } else if (depth == 16) {
                    const unsigned v = bytes[row + 2 * ux] | bytes[row + 2 * ux + 1] << 8;
                    // The 5-5-5 channels widen to 8 bits by repeating their top bits: 31 becomes
                    // 255 and 16 becomes 132.
                    const auto five = [](unsigned c) { return (c << 3) | (c >> 2); };
                    pixel = five((v >> 10) & 31) << 16 | five((v >> 5) & 31) << 8 | five(v & 31);
                } else if (depth == 24) {
                    const std::uint8_t* p = bytes + row + 3 * ux;
                    // The bytes are stored blue, green, red.
                    pixel = std::uint32_t { p[2] } << 16 | std::uint32_t { p[1] } << 8 | p[0];
                } else {
                    pixel = *dib.le<std::uint32_t>(row + 4 * ux);
                    // Any pixel with a nonzero alpha makes the whole image blended; an image whose
                    // alpha is all zero is drawn through the mask instead.
                    if (pixel >> 24)
                        icon.hasAlpha = true;
                }
                const std::size_t at = static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + ux;
                icon.color[at] = pixel;
                // Mask bits also run from the high bit down, with 1 keeping what lies below;
                // without a mask every pixel is opaque.
                icon.mask[at] = haveMask ? (bytes[maskRow + ux / 8] >> (7 - ux % 8)) & 1 : 0;
            }
        }
        return icon;
    }

    // Nearest-neighbour stretch, as the desktop sizes an icon that has no image of
    // the asked size.
    IconImage scaled(const IconImage& icon, int size)
    {
        if (icon.width == size && icon.height == size)
            return icon;
        IconImage out;
        out.width = size;
        out.height = size;
        out.hasAlpha = icon.hasAlpha;
        out.color.resize(static_cast<std::size_t>(size) * static_cast<std::size_t>(size));
        out.mask.resize(out.color.size());
        for (int y = 0; y < size; ++y) {
            // Each output pixel takes the source pixel under its start; scaling 16 up to 32, for
            // example, takes output row 5 from source row 2.
            const int sy = y * icon.height / size;
            for (int x = 0; x < size; ++x) {
                const int sx = x * icon.width / size;
                const auto from = static_cast<std::size_t>(sy * icon.width + sx);
                const auto to = static_cast<std::size_t>(y * size + x);
                out.color[to] = icon.color[from];
                out.mask[to] = icon.mask[from];
            }
        }
        return out;
    }

} // namespace

// A size of 1 to 256 is needed. The first group icon's best entry is looked up by id among the
// icon images, decoded, and stretched to size by size; any failed step gives nullopt.
std::optional<IconImage> ReadFirstIcon(ProgramBytes& bytes, int size)
{
    if (size <= 0 || size > kMaxIconSide)
        return std::nullopt;
    Image image { bytes };
    if (!image.load())
        return std::nullopt;
    const auto group = image.resource(kTypeGroupIcon, std::nullopt);
    if (!group)
        return std::nullopt;
    const auto entry = bestEntry(*group, size);
    if (!entry)
        return std::nullopt;
    const auto data = image.resource(kTypeIcon, entry->id);
    if (!data)
        return std::nullopt;
    const auto icon = decodeBitmap(*data);
    if (!icon)
        return std::nullopt;
    return scaled(*icon, size);
}

std::optional<IconImage> ReadFirstIcon(std::span<const std::uint8_t> bytes, int size)
{
    // Serves each view from the span through ByteView::sub, so a range past the end gives nullopt
    // as it does for any other ProgramBytes.
    class InMemory final : public ProgramBytes {
    public:
        explicit InMemory(std::span<const std::uint8_t> bytes)
            : m_bytes(bytes)
        {
        }
        std::optional<ByteView> view(std::size_t offset, std::size_t length) override
        {
            return m_bytes.sub(offset, length);
        }

    private:
        ByteView m_bytes;
    };
    InMemory image(bytes);
    return ReadFirstIcon(image, size);
}

} // namespace platform
