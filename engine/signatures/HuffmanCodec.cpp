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

    // The fourth byte of both container forms, after 'H', 'E' and the method byte.
    constexpr std::uint8_t CarriageReturn = 0x0D;
    constexpr std::uint8_t MethodCoded = '3';
    constexpr std::uint8_t MethodStored = '0';
    // 4 signature bytes, the check byte at offset 4, the 4-byte length at offset 5 and the 2-byte
    // symbol count at offset 9; the two-byte (value, code length) entries of the symbol table
    // start here.
    constexpr std::size_t HeaderSize = 11;
    // 256 leaves and 255 inner nodes.
    constexpr std::size_t MaxTreeNodes = 512;
    // Marks a node with no parent yet, a leaf's missing children, and an inner node's missing
    // symbol.
    constexpr std::int16_t None = -1;

    // A leaf holds a Symbol and its byte count; an inner node holds two child indices and the sum
    // of their frequencies. Nodes refer to each other by index into one vector, and 16 bits cover
    // its at most 512 nodes.
    struct CodeTreeNode {
        std::int16_t Parent = None;
        std::int16_t OneChild = None;
        std::int16_t ZeroChild = None;
        std::int16_t Symbol = None;
        std::int64_t Frequency = 0;
    };

    // Packs bits into out least significant bit first, eight to a byte.
    class BitWriter {
    public:
        // bit: where the last byte of out is to be filled from, when it is partly filled.
        explicit BitWriter(Bytes& out, unsigned bit = 0)
            : m_out(out)
            , m_bit(bit)
        {
        }

        void put(std::uint8_t bit)
        {
            // A position of 0 means the last byte is full or there is none yet: eight puts fill
            // one byte, and the ninth pushes a second.
            if (m_bit == 0)
                m_out.push_back(0);
            if (bit)
                m_out.back() |= static_cast<std::uint8_t>(1u << m_bit);
            m_bit = (m_bit + 1) & 7;
        }

        void startFreshByte() { m_bit = 0; }
        unsigned bit() const { return m_bit; }

    private:
        Bytes& m_out;
        unsigned m_bit;
    };

    // Reads bits in the same order BitWriter writes them, beginning at byte start.
    class BitReader {
    public:
        BitReader(std::span<const std::uint8_t> bytes, std::size_t start)
            : m_bytes(bytes)
            , m_byte(start)
        {
        }

        std::optional<std::uint8_t> get()
        {
            // Running out is returned as no bit, so a head cut short reads as NeedMore and not as
            // malformed.
            if (m_byte >= m_bytes.size())
                return std::nullopt;
            const std::uint8_t bit = (m_bytes[m_byte] >> m_bit) & 1u;
            if (++m_bit == 8)
                startFreshByte();
            return bit;
        }

        // Skips the unread rest of a partly read byte; already on a byte boundary, nothing moves.
        // After 3 bits of byte 11, the next bit comes from byte 12.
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

    // "HE", the stored method byte and the carriage return, then the data unchanged.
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
        // a and b keep the two smallest parentless frequencies seen so far, in the slots the first
        // two parentless nodes took.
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
            // A smaller node replaces the larger of a and b; where they are equal it replaces a.
            // For frequencies 5, 2, 3 at indices 0, 1, 2: a=0, b=1, then 3 < 5 and 3 is not below
            // 2, so a=2.
            if (f < fa) {
                if (f < fb && fa < fb)
                    b = index;
                else
                    a = index;
            } else if (f < fb) {
                b = index;
            }
        }
        // The node in slot a gets bit 0 and the one in slot b bit 1; in the example above the new
        // node 3 has frequency 5, zero child 2 and one child 1.
        CodeTreeNode joined;
        joined.Frequency = nodes[a].Frequency + nodes[b].Frequency;
        joined.ZeroChild = a;
        joined.OneChild = b;
        const auto index = static_cast<std::int16_t>(nodes.size());
        nodes[a].Parent = index;
        nodes[b].Parent = index;
        nodes.push_back(joined);
    }

    // path holds the bits from the root down to node and is shared by all calls, each pushing one
    // bit and popping it on the way back. A root that is itself a leaf gets an empty code.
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

    // Needs at least one nonzero count. n leaves, in ascending byte value, take n - 1 joins, so
    // the last node pushed is the root; a chain of 256 leaves still gives codes of at most 255
    // bits, which fit the table's one-byte lengths.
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
        // Compared as a subtraction so that a large offset cannot overflow the bound.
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
        // XOR of the 8-byte words, then of their 8 byte lanes, equals the XOR of all the bytes;
        // memcpy reads each word without caring for its alignment, and the under-8-byte tail is
        // folded one by one.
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

    // The bytes of the coded data, or nothing when the stored form is to be used: no
    // data bits at all (one value), or more data bytes than the data has.
    bool worthCoding(const std::array<std::int64_t, 256>& counts, const CodeTable& codes, std::uint64_t length)
    {
        // Only the data bits are weighed, not the head. Ten bytes all 'A' give one leaf with an
        // empty code, 0 bits, stored; "ABCD" gives four 2-bit codes, 8 bits, 1 byte no more than
        // 4, coded.
        std::uint64_t dataBits = 0;
        for (std::size_t value = 0; value < codes.size(); ++value)
            dataBits += static_cast<std::uint64_t>(counts[value]) * codes[value].size();
        const std::uint64_t dataBytes = (dataBits + 7) / 8;
        return dataBytes != 0 && dataBytes <= length;
    }

    // The coded container up to its data bits, which begin on a fresh byte after it.
    Bytes codedHead(const std::array<std::int64_t, 256>& counts, const CodeTable& codes, std::uint8_t check,
        std::uint64_t length)
    {
        // Once worthCoding has passed, every counted value has a non-empty code, so this count
        // matches the table entries written below.
        std::int16_t symbols = 0;
        for (std::size_t value = 0; value < counts.size(); ++value)
            symbols += counts[value] != 0;
        Bytes out { 'H', 'E', MethodCoded, CarriageReturn };
        out.push_back(check);
        appendLittleEndian(out, static_cast<std::uint32_t>(length), 4);
        appendLittleEndian(out, static_cast<std::uint16_t>(symbols), 2);
        for (std::size_t value = 0; value < codes.size(); ++value) {
            if (codes[value].empty())
                continue;
            out.push_back(static_cast<std::uint8_t>(value));
            out.push_back(static_cast<std::uint8_t>(codes[value].size()));
        }
        // A fresh writer starts at bit 0, so the code bits begin on a new byte after the table;
        // they go in ascending value, the order readCodedHead reads them back.
        BitWriter writer(out);
        for (const auto& code : codes) {
            for (const std::uint8_t bit : code)
                writer.put(bit);
        }
        return out;
    }

    // status starts as Malformed, so every early return that does not set it reports a malformed
    // head.
    struct CodedHead {
        enum class Status { NeedMore, Malformed, ZeroLength, Ok };
        Status status = Status::Malformed;
        std::int32_t declared = 0;
        std::uint8_t check = 0;
        CodeTable codes;
        std::size_t dataStart = 0;
    };

    // The head of a container that begins with "HE3" and the carriage return, as far as
    // the bytes reach: NeedMore where they end inside it.
    CodedHead readCodedHead(std::span<const std::uint8_t> container)
    {
        using Status = CodedHead::Status;
        CodedHead head;
        // Both reads fail until at least 11 bytes are there, which also makes container[4] safe to
        // read.
        const auto declared = readLittleEndian(container, 5, 4);
        const auto symbolCount = readLittleEndian(container, 9, 2);
        if (!declared || !symbolCount) {
            head.status = Status::NeedMore;
            return head;
        }
        head.check = container[4];
        head.declared = static_cast<std::int32_t>(*declared);
        // Read as signed, a length of 2^31 or more is negative and malformed; zero gets its own
        // status.
        if (head.declared <= 0) {
            head.status = head.declared == 0 ? Status::ZeroLength : Status::Malformed;
            return head;
        }
        std::array<std::uint8_t, 256> codeLengths {};
        // Taken as 16-bit signed, a count of 32768 or more is negative: no entries are read, and
        // the bit reader then starts right at offset 11.
        const auto symbols = static_cast<std::int16_t>(*symbolCount);
        for (std::int32_t i = 0; i < symbols; ++i) {
            const std::size_t entry = HeaderSize + 2 * static_cast<std::size_t>(i);
            if (entry + 2 > container.size()) {
                head.status = Status::NeedMore;
                return head;
            }
            // A zero code length in an entry makes the head malformed.
            if (container[entry + 1] == 0)
                return head;
            // A value listed twice keeps its later length.
            codeLengths[container[entry]] = container[entry + 1];
        }
        BitReader reader(container, HeaderSize + 2 * static_cast<std::size_t>(std::max<std::int16_t>(symbols, 0)));
        for (std::size_t value = 0; value < head.codes.size(); ++value) {
            for (unsigned bit = 0; bit < codeLengths[value]; ++bit) {
                const auto next = reader.get();
                if (!next) {
                    head.status = Status::NeedMore;
                    return head;
                }
                head.codes[value].push_back(*next);
            }
        }
        // The data bits begin on the byte after the last code bit, as the packer's fresh writer
        // put them.
        reader.startFreshByte();
        head.dataStart = reader.bytePosition();
        head.status = Status::Ok;
        return head;
    }

} // namespace

// Progress runs 0 to 7 while counting, 7 to 12 over the check byte and 12 to 100 while coding;
// empty input is the 4-byte stored container.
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
    if (!worthCoding(counts, codes, data.size()))
        return storedContainer(data);

    std::uint8_t check = 0;
    for (std::size_t i = 0; i < data.size(); ++i) {
        if (i % 10000 == 0)
            reporter.report(static_cast<double>(i) / length * 5 + 7);
        check ^= data[i];
    }
    Bytes out = codedHead(counts, codes, check, data.size());
    // Again a writer at bit 0: the first data bit opens a new byte after the head.
    BitWriter writer(out);
    for (std::size_t i = 0; i < data.size(); ++i) {
        if (i % 10000 == 0)
            reporter.report(static_cast<double>(i) / length * 88 + 12);
        for (const std::uint8_t bit : codes[data[i]])
            writer.put(bit);
    }
    reporter.report(100);
    return out;
}

namespace {

    // room is called with a byte count and gives back where that many bytes may be written; each
    // path that writes output calls it once.
    template <typename GiveRoom>
    UnpackedInto unpackWith(std::span<const std::uint8_t> container, const GiveRoom& room, const ProgressSink& progress)
    {
        UnpackedInto found;
        // Without the signature, found goes back as it was constructed, with no status set here.
        if (container.size() < 4 || container[0] != 'H' || container[1] != 'E' || container[3] != CarriageReturn)
            return found;
        if (container[2] == MethodStored) {
            found.status = UnpackStatus::Stored;
            found.size = container.size() - 4;
            std::copy(container.begin() + 4, container.end(), room(found.size));
            return found;
        }
        if (container[2] != MethodCoded)
            return found;

        // Malformed stays the answer unless a later step says otherwise.
        found.status = UnpackStatus::Malformed;
        const CodedHead head = readCodedHead(container);
        found.declaredLength = head.declared;
        if (head.status == CodedHead::Status::ZeroLength)
            found.status = UnpackStatus::ZeroLength;
        if (head.status != CodedHead::Status::Ok)
            return found;

        DecodeTable table;
        if (!table.build(head.codes))
            return found;
        ProgressReporter reporter(progress);
        const auto wanted = static_cast<std::size_t>(found.declaredLength);
        // Every decoded byte takes at least one bit, so the input bounds the output.
        const std::size_t bits = container.size() - std::min(head.dataStart, container.size());
        // A declared 1,000,000 bytes over 10 data bytes gets room for only 80, since no decoded
        // byte takes less than one bit.
        const auto roomSize = static_cast<std::size_t>(std::min<std::uint64_t>(wanted, bits * std::uint64_t { 8 }));
        const std::span<std::uint8_t> out(room(roomSize), roomSize);
        std::size_t produced = 0;
        if (!table.decode(container, head.dataStart, out, produced, reporter))
            return found;

        std::uint8_t made = 0;
        // The check is folded in blocks of UnpackProgressEvery, with progress running from 89 to
        // 100.
        for (std::size_t start = 0; start < produced; start += UnpackProgressEvery) {
            reporter.report(static_cast<double>(start) / static_cast<double>(wanted) * 11 + 89);
            made ^= exclusiveOr(out.subspan(start, std::min(UnpackProgressEvery, produced - start)));
        }
        if (made != head.check) {
            found.status = UnpackStatus::ChecksumMismatch;
            return found;
        }
        reporter.report(100);
        found.status = UnpackStatus::Decoded;
        found.size = produced;
        return found;
    }

    bool holdsData(UnpackStatus status) { return status == UnpackStatus::Decoded || status == UnpackStatus::Stored; }

} // namespace

// The room lambda grows result.data to the asked size; it is cut back to the bytes actually held,
// or to none when decoding failed.
Unpacked unpack(std::span<const std::uint8_t> container, const ProgressSink& progress)
{
    Unpacked result;
    const auto room = [&result](std::size_t count) {
        result.data.resize(count);
        return result.data.data();
    };
    const UnpackedInto found = unpackWith(container, room, progress);
    result.status = found.status;
    result.declaredLength = found.declaredLength;
    result.data.resize(holdsData(found.status) ? found.size : 0);
    return result;
}

// The caller's room is written into directly; size is 0 unless the status holds data.
UnpackedInto unpackInto(std::span<const std::uint8_t> container, const Room& room, const ProgressSink& progress)
{
    UnpackedInto found = unpackWith(container, room, progress);
    if (!holdsData(found.status))
        found.size = 0;
    return found;
}

// Every piece is counted before head is called, and the same pieces are then handed to code in the
// same order, since the head's codes, length and check byte come from this pass.
void StreamPacker::count(std::span<const std::uint8_t> piece)
{
    for (const std::uint8_t byte : piece)
        ++m_counts[byte];
    m_check ^= exclusiveOr(piece);
    m_length += piece.size();
}

// Codes are built only when something was counted, as buildCodes needs a nonzero count. The stored
// head is the 4 signature bytes alone, and code then passes the pieces through as they are.
Bytes StreamPacker::head()
{
    if (m_length != 0) {
        m_codes = buildCodes(m_counts);
        m_stored = !worthCoding(m_counts, m_codes, m_length);
    }
    if (m_stored)
        return storedContainer({});
    return codedHead(m_counts, m_codes, m_check, m_length);
}

void StreamPacker::code(std::span<const std::uint8_t> piece, Bytes& out)
{
    if (m_stored) {
        out.insert(out.end(), piece.begin(), piece.end());
        return;
    }
    // The writer resumes in the last kept byte at m_bit; on the first call m_bits is empty and
    // m_bit 0, so the data opens a new byte after the head.
    BitWriter writer(m_bits, m_bit);
    for (const std::uint8_t byte : piece) {
        for (const std::uint8_t bit : m_codes[byte])
            writer.put(bit);
    }
    m_bit = writer.bit();
    // Every byte but one still being filled is done.
    const auto done = static_cast<std::ptrdiff_t>(m_bits.size() - (m_bit != 0 ? 1 : 0));
    out.insert(out.end(), m_bits.begin(), m_bits.begin() + done);
    m_bits.erase(m_bits.begin(), m_bits.begin() + done);
}

// Flushes the last partly filled byte; in stored mode m_bits is empty and nothing is added.
void StreamPacker::finish(Bytes& out)
{
    out.insert(out.end(), m_bits.begin(), m_bits.end());
    m_bits.clear();
    m_bit = 0;
}

// Defined where DecodeTable is a complete type, which destroying m_table requires.
StreamUnpacker::StreamUnpacker() = default;
StreamUnpacker::~StreamUnpacker() = default;

// Head buffers until takeHead can decide; Raw passes input that is no container through unchanged;
// Failed drops what follows.
void StreamUnpacker::feed(std::span<const std::uint8_t> piece, Bytes& out)
{
    switch (m_stage) {
    case Stage::Head:
        m_head.insert(m_head.end(), piece.begin(), piece.end());
        takeHead(out);
        return;
    case Stage::Raw:
    case Stage::Stored:
        out.insert(out.end(), piece.begin(), piece.end());
        return;
    case Stage::Coded:
        decode(piece, out);
        return;
    case Stage::Failed:
        return;
    }
}

void StreamUnpacker::takeHead(Bytes& out)
{
    // Fewer than four bytes cannot yet tell a container from other data.
    if (m_head.size() < 4)
        return;
    const bool identified = m_head[0] == 'H' && m_head[1] == 'E' && m_head[3] == CarriageReturn;
    // Anything without the signature or a known method is passed through whole, bytes buffered so
    // far included.
    if (!identified || (m_head[2] != MethodStored && m_head[2] != MethodCoded)) {
        m_stage = Stage::Raw;
        out.insert(out.end(), m_head.begin(), m_head.end());
        m_head.clear();
        return;
    }
    if (m_head[2] == MethodStored) {
        m_stage = Stage::Stored;
        out.insert(out.end(), m_head.begin() + 4, m_head.end());
        m_head.clear();
        return;
    }
    // The whole buffered head is parsed again on each feed until it is complete.
    const CodedHead head = readCodedHead(m_head);
    if (head.status == CodedHead::Status::NeedMore)
        return;
    m_table = std::make_unique<DecodeTable>();
    if (head.status != CodedHead::Status::Ok || !m_table->build(head.codes)) {
        m_stage = Stage::Failed;
        m_failure = head.status == CodedHead::Status::ZeroLength ? UnpackStatus::ZeroLength : UnpackStatus::Malformed;
        return;
    }
    m_stage = Stage::Coded;
    m_wanted = static_cast<std::uint64_t>(head.declared);
    m_check = head.check;
    // Data bits that arrived with the head are decoded at once, and m_head's memory is released.
    const Bytes bits(m_head.begin() + static_cast<std::ptrdiff_t>(head.dataStart), m_head.end());
    m_head = Bytes();
    decode(bits, out);
}

void StreamUnpacker::decode(std::span<const std::uint8_t> bits, Bytes& out)
{
    const std::size_t before = out.size();
    // Asks for at most the bytes still owed, and hands m_node on from piece to piece; the check
    // byte and the count cover only what this piece appended.
    if (!m_table->decodePiece(bits, static_cast<std::size_t>(m_wanted - m_produced), m_node, out)) {
        m_stage = Stage::Failed;
        return;
    }
    const auto made = std::span<const std::uint8_t>(out).subspan(before);
    m_seen ^= exclusiveOr(made);
    m_produced += made.size();
}

UnpackStatus StreamUnpacker::finish(Bytes& out)
{
    switch (m_stage) {
    case Stage::Head:
        // Four or more bytes mean a coded head that never completed; fewer are too short for a
        // container and are given back as they came.
        if (m_head.size() >= 4)
            return UnpackStatus::Malformed;
        out.insert(out.end(), m_head.begin(), m_head.end());
        return UnpackStatus::NotAContainer;
    case Stage::Raw:
        return UnpackStatus::NotAContainer;
    case Stage::Stored:
        return UnpackStatus::Stored;
    case Stage::Coded:
        // A coded stream must have produced exactly its declared length before its check byte is
        // compared.
        if (m_produced != m_wanted)
            return UnpackStatus::Malformed;
        return m_seen == m_check ? UnpackStatus::Decoded : UnpackStatus::ChecksumMismatch;
    case Stage::Failed:
        break;
    }
    return m_failure;
}

} // namespace HuffmanCodec
