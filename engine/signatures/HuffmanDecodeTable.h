#pragma once
// Decoder of a container's data bits: the code tree of its symbol table and a lookup
// table over the next bits that yields several bytes per step. The tree is walked bit
// by bit only where a step could overshoot (near the end of the input or of the
// output, before a progress point), inside codes longer than the table's reach, and
// where the bits leave the tree.
#include "engine/signatures/HuffmanCodec.h"
#include "engine/signatures/HuffmanProgress.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace HuffmanCodec {

// One 0 or 1 per bit, first bit first; empty for a value that does not occur.
using CodeTable = std::array<std::vector<std::uint8_t>, 256>;

class DecodeTable {
public:
    // False when the codes need more tree nodes than 256 leaves and 255 inner nodes.
    bool build(const CodeTable& codes);

    // Decodes the data bits that begin at byte dataStart of the container until `into` is
    // full or the input ends, raising the progress of the data bits; produced counts the
    // bytes made. False when the bits lead to a code the tree does not hold.
    bool decode(std::span<const std::uint8_t> container, std::size_t dataStart, std::span<std::uint8_t> into,
        std::size_t& produced, ProgressReporter& progress) const;
    // Decodes one piece of the data bits, going on from the tree node where the piece
    // before ended (the root at first) and leaving the node reached; appends at most
    // `wanted` bytes to out.
    bool decodePiece(std::span<const std::uint8_t> piece, std::size_t wanted, std::int16_t& node, Bytes& out) const;

private:
    bool run(std::span<const std::uint8_t> input, std::uint64_t bit, std::int16_t& node, std::uint8_t* made,
        std::size_t& produced, std::size_t room, ProgressReporter& progress) const;

    static constexpr unsigned LookupBits = 12;
    static constexpr std::size_t TableSize = std::size_t { 1 } << LookupBits;
    static constexpr std::size_t MostPerStep = 4;

    struct Node {
        std::array<std::int16_t, 2> child { -1, -1 }; // reached by a 0 bit and by a 1 bit
        std::int16_t symbol = -1;
    };

    // The codes that end within the next LookupBits bits, starting at the root.
    // Eight bytes, so that a step is one aligned load.
    struct alignas(8) Step {
        std::array<std::uint8_t, MostPerStep> symbols {};
        std::uint8_t count = 0; // 0: no code ends in reach, or the bits leave the tree
        std::uint8_t bits = 0; // taken by those codes
    };

    // Table steps from the root while the first step starts before bitLimit and the
    // bytes fit in the room; stops early at a step that finds no code in reach.
    void takeSteps(const std::uint8_t* input, std::uint64_t& bit, std::uint64_t bitLimit, std::uint8_t* made,
        std::size_t& produced, std::size_t room) const;
    // The one code that begins a pattern; 0 bits when none ends within the pattern.
    struct FirstCode {
        std::uint8_t symbol = 0;
        std::uint8_t bits = 0;
    };

    bool insertCode(const std::vector<std::uint8_t>& code, std::int16_t symbol);
    void fillFirstCodes(std::int16_t node, unsigned depth, std::size_t path, std::vector<FirstCode>& first) const;
    void fillSteps();

    std::vector<Node> m_nodes;
    std::vector<Step> m_steps;
};

} // namespace HuffmanCodec
