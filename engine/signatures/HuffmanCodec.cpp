// Static Huffman coding of byte buffers into the "HE3" container and back.
#include "engine/signatures/HuffmanCodec.h"

#include "engine/signatures/HuffmanDecodeTable.h"
#include "engine/signatures/HuffmanProgress.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <optional>

namespace HuffmanCodec {

namespace {

    constexpr std::uint8_t CarriageReturn = 0x0D;
    constexpr std::uint8_t MethodCoded = '3';
    constexpr std::uint8_t MethodStored = '0';
    constexpr std::size_t HeaderSize = 11;
    // 256 leaves and 255 inner nodes.
    constexpr std::size_t MaxTreeNodes = 512;
    constexpr std::int16_t None = -1;

    struct CodeTreeNode {
        std::int16_t Parent = None;
        std::int16_t OneChild = None;
        std::int16_t ZeroChild = None;
        std::int16_t Symbol = None;
        std::int64_t Frequency = 0;
    };

    class BitWriter {
    public:
        explicit BitWriter(Bytes& out)
            : m_out(out)
        {
        }

        void put(std::uint8_t bit)
        {
            if (m_bit == 0)
                m_out.push_back(0);
            if (bit)
                m_out.back() |= static_cast<std::uint8_t>(1u << m_bit);
            m_bit = (m_bit + 1) & 7;
        }

        void startFreshByte() { m_bit = 0; }

    private:
        Bytes& m_out;
        unsigned m_bit = 0;
    };

    class BitReader {
    public:
        BitReader(std::span<const std::uint8_t> bytes, std::size_t start)
            : m_bytes(bytes)
            , m_byte(start)
        {
        }

        std::optional<std::uint8_t> get()
        {
            if (m_byte >= m_bytes.size())
                return std::nullopt;
            const std::uint8_t bit = (m_bytes[m_byte] >> m_bit) & 1u;
            if (++m_bit == 8)
                startFreshByte();
            return bit;
        }

        void startFreshByte()
        {
            if (m_bit != 0) {
                m_bit = 0;
                ++m_byte;
            }
        }

        std::size_t bytePosition() const { return m_byte; }

    private:
        std::span<const std::uint8_t> m_bytes;
        std::size_t m_byte;
        unsigned m_bit = 0;
    };

    Bytes storedContainer(std::span<const std::uint8_t> data)
    {
        Bytes out(4 + data.size());
        out[0] = 'H';
        out[1] = 'E';
        out[2] = MethodStored;
        out[3] = CarriageReturn;
        std::copy(data.begin(), data.end(), out.begin() + 4);
        return out;
    }

    // Joins the two parentless nodes that the slot rule picks; among equal frequencies
    // the lower index stays, and the slot, not the order, decides which child is which.
    void joinTwo(std::vector<CodeTreeNode>& nodes)
    {
        std::int16_t a = None;
        std::int16_t b = None;
        for (std::size_t i = 0; i < nodes.size(); ++i) {
            if (nodes[i].Parent != None)
                continue;
            const auto index = static_cast<std::int16_t>(i);
            if (a == None) {
                a = index;
                continue;
            }
            if (b == None) {
                b = index;
                continue;
            }
            const std::int64_t f = nodes[i].Frequency;
            const std::int64_t fa = nodes[a].Frequency;
            const std::int64_t fb = nodes[b].Frequency;
            if (f < fa) {
                if (f < fb && fa < fb)
                    b = index;
                else
                    a = index;
            } else if (f < fb) {
                b = index;
            }
        }
        CodeTreeNode joined;
        joined.Frequency = nodes[a].Frequency + nodes[b].Frequency;
        joined.ZeroChild = a;
        joined.OneChild = b;
        const auto index = static_cast<std::int16_t>(nodes.size());
        nodes[a].Parent = index;
        nodes[b].Parent = index;
        nodes.push_back(joined);
    }

    void collectCodes(
        const std::vector<CodeTreeNode>& nodes, std::int16_t node, std::vector<std::uint8_t>& path, CodeTable& codes)
    {
        const CodeTreeNode& current = nodes[node];
        if (current.Symbol != None) {
            codes[current.Symbol] = path;
            return;
        }
        path.push_back(0);
        collectCodes(nodes, current.ZeroChild, path, codes);
        path.back() = 1;
        collectCodes(nodes, current.OneChild, path, codes);
        path.pop_back();
    }

    CodeTable buildCodes(const std::array<std::int64_t, 256>& counts)
    {
        std::vector<CodeTreeNode> nodes;
        nodes.reserve(MaxTreeNodes);
        for (std::size_t value = 0; value < counts.size(); ++value) {
            if (counts[value] == 0)
                continue;
            CodeTreeNode leaf;
            leaf.Frequency = counts[value];
            leaf.Symbol = static_cast<std::int16_t>(value);
            nodes.push_back(leaf);
        }
        const std::size_t leaves = nodes.size();
        for (std::size_t join = 1; join < leaves; ++join)
            joinTwo(nodes);
        CodeTable codes;
        std::vector<std::uint8_t> path;
        collectCodes(nodes, static_cast<std::int16_t>(nodes.size() - 1), path, codes);
        return codes;
    }

    void appendLittleEndian(Bytes& out, std::uint32_t value, int size)
    {
        for (int i = 0; i < size; ++i)
            out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    }

    std::optional<std::uint32_t> readLittleEndian(std::span<const std::uint8_t> bytes, std::size_t offset, int size)
    {
        if (offset > bytes.size() || bytes.size() - offset < static_cast<std::size_t>(size))
            return std::nullopt;
        std::uint32_t value = 0;
        for (int i = 0; i < size; ++i)
            value |= static_cast<std::uint32_t>(bytes[offset + i]) << (8 * i);
        return value;
    }

    // The exclusive-or of all bytes, eight at a time.
    std::uint8_t exclusiveOr(std::span<const std::uint8_t> bytes)
    {
        std::uint64_t wide = 0;
        std::size_t i = 0;
        for (; i + sizeof wide <= bytes.size(); i += sizeof wide) {
            std::uint64_t word;
            std::memcpy(&word, bytes.data() + i, sizeof word);
            wide ^= word;
        }
        std::uint8_t folded = 0;
        for (unsigned shift = 0; shift < 64; shift += 8)
            folded ^= static_cast<std::uint8_t>(wide >> shift);
        for (; i < bytes.size(); ++i)
            folded ^= bytes[i];
        return folded;
    }

} // namespace

Bytes pack(std::span<const std::uint8_t> data, const ProgressSink& progress)
{
    if (data.empty())
        return storedContainer(data);
    ProgressReporter reporter(progress);
    const auto length = static_cast<double>(data.size());

    std::array<std::int64_t, 256> counts {};
    for (std::size_t i = 0; i < data.size(); ++i) {
        if (i % 1000 == 0)
            reporter.report(static_cast<double>(i) / length * 7);
        ++counts[data[i]];
    }
    const CodeTable codes = buildCodes(counts);

    std::uint64_t dataBits = 0;
    std::uint64_t codeBits = 0;
    std::int16_t symbols = 0;
    for (std::size_t value = 0; value < codes.size(); ++value) {
        dataBits += static_cast<std::uint64_t>(counts[value]) * codes[value].size();
        codeBits += codes[value].size();
        symbols += counts[value] != 0;
    }
    const std::uint64_t dataBytes = (dataBits + 7) / 8;
    if (dataBytes == 0 || dataBytes > data.size())
        return storedContainer(data);

    Bytes out { 'H', 'E', MethodCoded, CarriageReturn };
    out.reserve(HeaderSize + 2 * static_cast<std::size_t>(symbols) + (codeBits + 7) / 8 + dataBytes);
    std::uint8_t check = 0;
    for (std::size_t i = 0; i < data.size(); ++i) {
        if (i % 10000 == 0)
            reporter.report(static_cast<double>(i) / length * 5 + 7);
        check ^= data[i];
    }
    out.push_back(check);
    appendLittleEndian(out, static_cast<std::uint32_t>(data.size()), 4);
    appendLittleEndian(out, static_cast<std::uint16_t>(symbols), 2);
    for (std::size_t value = 0; value < codes.size(); ++value) {
        if (codes[value].empty())
            continue;
        out.push_back(static_cast<std::uint8_t>(value));
        out.push_back(static_cast<std::uint8_t>(codes[value].size()));
    }
    BitWriter writer(out);
    for (const auto& code : codes) {
        for (const std::uint8_t bit : code)
            writer.put(bit);
    }
    writer.startFreshByte();
    for (std::size_t i = 0; i < data.size(); ++i) {
        if (i % 10000 == 0)
            reporter.report(static_cast<double>(i) / length * 88 + 12);
        for (const std::uint8_t bit : codes[data[i]])
            writer.put(bit);
    }
    reporter.report(100);
    return out;
}

Unpacked unpack(std::span<const std::uint8_t> container, const ProgressSink& progress)
{
    Unpacked result;
    if (container.size() < 4 || container[0] != 'H' || container[1] != 'E' || container[3] != CarriageReturn)
        return result;
    if (container[2] == MethodStored) {
        result.status = UnpackStatus::Stored;
        result.data.assign(container.begin() + 4, container.end());
        return result;
    }
    if (container[2] != MethodCoded)
        return result;

    result.status = UnpackStatus::Malformed;
    const auto declared = readLittleEndian(container, 5, 4);
    const auto symbolCount = readLittleEndian(container, 9, 2);
    if (!declared || !symbolCount)
        return result;
    const std::uint8_t check = container[4];
    result.declaredLength = static_cast<std::int32_t>(*declared);
    if (result.declaredLength == 0) {
        result.status = UnpackStatus::ZeroLength;
        return result;
    }
    if (result.declaredLength < 0)
        return result;

    std::array<std::uint8_t, 256> codeLengths {};
    const auto symbols = static_cast<std::int16_t>(*symbolCount);
    for (std::int32_t i = 0; i < symbols; ++i) {
        const std::size_t entry = HeaderSize + 2 * static_cast<std::size_t>(i);
        if (entry + 2 > container.size() || container[entry + 1] == 0)
            return result;
        codeLengths[container[entry]] = container[entry + 1];
    }

    BitReader reader(container, HeaderSize + 2 * static_cast<std::size_t>(std::max<std::int16_t>(symbols, 0)));
    CodeTable codes;
    for (std::size_t value = 0; value < codes.size(); ++value) {
        for (unsigned bit = 0; bit < codeLengths[value]; ++bit) {
            const auto next = reader.get();
            if (!next)
                return result;
            codes[value].push_back(*next);
        }
    }
    reader.startFreshByte();

    DecodeTable table;
    if (!table.build(codes))
        return result;
    ProgressReporter reporter(progress);
    const auto wanted = static_cast<std::size_t>(result.declaredLength);
    Bytes out;
    if (!table.decode(container, reader.bytePosition(), wanted, out, reporter))
        return result;

    std::uint8_t produced = 0;
    for (std::size_t start = 0; start < out.size(); start += UnpackProgressEvery) {
        reporter.report(static_cast<double>(start) / static_cast<double>(wanted) * 11 + 89);
        produced ^= exclusiveOr(std::span(out).subspan(start, std::min(UnpackProgressEvery, out.size() - start)));
    }
    if (produced != check) {
        result.status = UnpackStatus::ChecksumMismatch;
        return result;
    }
    reporter.report(100);
    result.status = UnpackStatus::Decoded;
    result.data = std::move(out);
    return result;
}

} // namespace HuffmanCodec
