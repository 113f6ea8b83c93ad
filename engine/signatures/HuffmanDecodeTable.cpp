// Decoder of a container's data bits, several bytes per table step.
#include "engine/signatures/HuffmanDecodeTable.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <limits>

namespace HuffmanCodec {

namespace {

    // 256 leaves and 255 inner nodes.
    constexpr std::size_t MaxTreeNodes = 512;
    constexpr std::int16_t Root = 0;
    constexpr std::int16_t None = -1;
    constexpr std::uint64_t Never = std::numeric_limits<std::uint64_t>::max();

    // The bits from `bit` on, first bit lowest; eight bytes must remain from its byte.
    std::uint64_t bitsFrom(const std::uint8_t* bytes, std::uint64_t bit)
    {
        std::uint64_t word;
        std::memcpy(&word, bytes + bit / 8, sizeof word);
        if constexpr (std::endian::native == std::endian::big)
            word = __builtin_bswap64(word);
        return word >> (bit % 8);
    }

    // The first bit of the first byte at or after `first` whose 1-based position is a
    // multiple of the progress interval.
    std::uint64_t firstProgressBit(std::size_t first)
    {
        const std::size_t index = (first / UnpackProgressEvery + 1) * UnpackProgressEvery - 1;
        return static_cast<std::uint64_t>(index) * 8;
    }

} // namespace

bool DecodeTable::build(const CodeTable& codes)
{
    m_nodes.assign(1, Node {});
    m_nodes.reserve(MaxTreeNodes);
    for (std::size_t value = 0; value < codes.size(); ++value) {
        if (!codes[value].empty() && !insertCode(codes[value], static_cast<std::int16_t>(value)))
            return false;
    }
    fillSteps();
    return true;
}

bool DecodeTable::insertCode(const std::vector<std::uint8_t>& code, std::int16_t symbol)
{
    std::int16_t node = Root;
    for (const std::uint8_t bit : code) {
        if (m_nodes[node].child[bit] == None) {
            if (m_nodes.size() >= MaxTreeNodes)
                return false;
            m_nodes[node].child[bit] = static_cast<std::int16_t>(m_nodes.size());
            m_nodes.emplace_back();
        }
        node = m_nodes[node].child[bit];
    }
    // A later value with the same code takes the node over.
    m_nodes[node].symbol = symbol;
    return true;
}

// A pattern whose first bits are the path to a node that holds a symbol begins with
// that symbol's code; the node ends the code even when it has children, as it does
// for the bit-by-bit walk.
void DecodeTable::fillFirstCodes(
    std::int16_t node, unsigned depth, std::size_t path, std::vector<FirstCode>& first) const
{
    for (std::size_t bit = 0; bit < 2; ++bit) {
        const std::int16_t child = m_nodes[node].child[bit];
        if (child == None)
            continue;
        const std::size_t childPath = path | bit << depth;
        if (m_nodes[child].symbol != None) {
            const FirstCode code { static_cast<std::uint8_t>(m_nodes[child].symbol),
                static_cast<std::uint8_t>(depth + 1) };
            for (std::size_t rest = 0; rest < TableSize >> (depth + 1); ++rest)
                first[childPath | rest << (depth + 1)] = code;
        } else if (depth + 1 < LookupBits) {
            fillFirstCodes(child, depth + 1, childPath, first);
        }
    }
}

// A step holds the first code of its pattern and the codes after it, as long as they
// end within the pattern's bits.
void DecodeTable::fillSteps()
{
    std::vector<FirstCode> first(TableSize);
    fillFirstCodes(Root, 0, 0, first);
    m_steps.assign(TableSize, Step {});
    for (std::size_t pattern = 0; pattern < TableSize; ++pattern) {
        Step& step = m_steps[pattern];
        while (step.count < MostPerStep) {
            const FirstCode& code = first[pattern >> step.bits];
            if (code.bits == 0 || step.bits + code.bits > LookupBits)
                break;
            step.symbols[step.count++] = code.symbol;
            step.bits = static_cast<std::uint8_t>(step.bits + code.bits);
        }
    }
}

void DecodeTable::takeSteps(const std::uint8_t* input, std::uint64_t& bitAt, std::uint64_t bitLimit,
    std::uint8_t* made, std::size_t& producedSoFar, std::size_t room) const
{
    // Kept in registers for the loop: through the references, every step would wait on a
    // store and a load of the step before.
    std::uint64_t bit = bitAt;
    std::size_t produced = producedSoFar;
    const Step* const steps = m_steps.data();
    const auto take = [&](std::uint64_t& bits) {
        const Step& step = steps[bits & (TableSize - 1)];
        if (step.count == 0)
            return false;
        std::memcpy(made + produced, step.symbols.data(), MostPerStep);
        produced += step.count;
        bit += step.bits;
        bits >>= step.bits;
        return true;
    };
    // A step that finds no code in reach ends both loops.
    bool going = true;
    // One read gives at least 57 bits, enough for three steps.
    while (going && bit + 2 * LookupBits < bitLimit && produced + 3 * MostPerStep <= room) {
        std::uint64_t bits = bitsFrom(input, bit);
        going = take(bits) && take(bits) && take(bits);
    }
    while (going && bit < bitLimit && produced + MostPerStep <= room) {
        std::uint64_t bits = bitsFrom(input, bit);
        going = take(bits);
    }
    bitAt = bit;
    producedSoFar = produced;
}

bool DecodeTable::decode(std::span<const std::uint8_t> container, std::size_t dataStart,
    std::span<std::uint8_t> into, std::size_t& produced, ProgressReporter& progress) const
{
    dataStart = std::min(dataStart, container.size());
    produced = 0;
    std::int16_t node = Root;
    return run(container, dataStart * std::uint64_t { 8 }, node, into.data(), produced, into.size(), progress);
}

bool DecodeTable::decodePiece(
    std::span<const std::uint8_t> piece, std::size_t wanted, std::int16_t& node, Bytes& out) const
{
    static const ProgressSink nobody;
    ProgressReporter quiet(nobody);
    const std::size_t before = out.size();
    out.resize(before + std::min<std::uint64_t>(wanted, piece.size() * std::uint64_t { 8 }));
    std::size_t produced = 0;
    const bool decoded = run(piece, 0, node, out.data() + before, produced, out.size() - before, quiet);
    out.resize(before + produced);
    return decoded;
}

bool DecodeTable::run(std::span<const std::uint8_t> input, std::uint64_t bit, std::int16_t& node, std::uint8_t* made,
    std::size_t& produced, std::size_t room, ProgressReporter& progress) const
{
    const std::uint8_t* const bytes = input.data();
    const std::uint64_t endBit = input.size() * std::uint64_t { 8 };
    // A step reads eight bytes at once.
    const std::uint64_t tableEnd = input.size() >= 8 ? (input.size() - 7) * std::uint64_t { 8 } : 0;
    std::uint64_t progressBit = progress.active() ? firstProgressBit(bit / 8) : Never;

    while (bit < endBit && produced < room) {
        if (bit == progressBit) {
            progress.report(static_cast<double>(bit / 8 + 1) / static_cast<double>(input.size()) * 89);
            progressBit += UnpackProgressEvery * 8;
        }
        if (node == Root) {
            // Steps never pass the next progress point nor write beyond the room.
            takeSteps(bytes, bit, std::min(tableEnd, progressBit - (LookupBits - 1)), made, produced, room);
            // A progress point reached or the room filled is handled at the top.
            if (bit == progressBit || produced == room)
                continue;
        }
        node = m_nodes[node].child[(bytes[bit / 8] >> (bit % 8)) & 1u];
        if (node == None)
            return false;
        ++bit;
        if (m_nodes[node].symbol != None) {
            made[produced++] = static_cast<std::uint8_t>(m_nodes[node].symbol);
            node = Root;
        }
    }
    return true;
}

} // namespace HuffmanCodec
