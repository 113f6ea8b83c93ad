#pragma once
// A plain decoder of the "HE3" container, written to be read, not to be fast: codes as
// texts of 0 and 1, the code tree as the set of their prefixes, one data bit at a time.
// The engine's decoder must give the same result for every input.
#include "engine/signatures/HuffmanCodec.h"

#include <array>
#include <map>
#include <set>
#include <span>
#include <string>

namespace BitwiseHuffmanReference {

inline HuffmanCodec::Unpacked unpack(std::span<const std::uint8_t> in)
{
    using HuffmanCodec::UnpackStatus;
    HuffmanCodec::Unpacked result;
    if (in.size() < 4 || in[0] != 'H' || in[1] != 'E' || in[3] != '\r')
        return result;
    if (in[2] == '0') {
        result.status = UnpackStatus::Stored;
        result.data.assign(in.begin() + 4, in.end());
        return result;
    }
    if (in[2] != '3')
        return result;
    result.status = UnpackStatus::Malformed;
    if (in.size() < 11)
        return result;
    result.declaredLength = static_cast<std::int32_t>(in[5] | in[6] << 8 | in[7] << 16 | std::uint32_t { in[8] } << 24);
    if (result.declaredLength == 0)
        result.status = UnpackStatus::ZeroLength;
    if (result.declaredLength <= 0)
        return result;

    // A value listed twice keeps its last length; a length of 0 spoils the table.
    const auto symbols = static_cast<std::int16_t>(in[9] | in[10] << 8);
    std::array<int, 256> lengths {};
    std::size_t at = 11;
    for (int i = 0; i < symbols; ++i, at += 2) {
        if (at + 2 > in.size() || in[at + 1] == 0)
            return result;
        lengths[in[at]] = in[at + 1];
    }

    std::size_t bit = at * 8;
    const auto bitText = [&](std::size_t position) { return (in[position / 8] >> (position % 8)) & 1 ? '1' : '0'; };
    std::map<std::string, std::uint8_t> valueOf; // a later value takes over a code it shares
    std::set<std::string> prefixes;
    for (int value = 0; value < 256; ++value) {
        std::string code;
        for (int i = 0; i < lengths[value]; ++i, ++bit) {
            if (bit >= in.size() * 8)
                return result;
            code += bitText(bit);
        }
        if (code.empty())
            continue;
        valueOf[code] = static_cast<std::uint8_t>(value);
        for (std::size_t n = 1; n <= code.size(); ++n)
            prefixes.insert(code.substr(0, n));
    }
    // The root and one node per prefix, in a tree of at most 512 nodes.
    if (prefixes.size() + 1 > 512)
        return result;

    HuffmanCodec::Bytes out;
    std::string path;
    for (bit = (bit + 7) / 8 * 8; bit < in.size() * 8 && out.size() < static_cast<std::size_t>(result.declaredLength);
         ++bit) {
        path += bitText(bit);
        if (prefixes.count(path) == 0)
            return result;
        // A code ends where a value's code ends, even when longer codes go on from there.
        if (const auto found = valueOf.find(path); found != valueOf.end()) {
            out.push_back(found->second);
            path.clear();
        }
    }
    std::uint8_t check = 0;
    for (const std::uint8_t byte : out)
        check ^= byte;
    if (check != in[4]) {
        result.status = UnpackStatus::ChecksumMismatch;
        return result;
    }
    result.status = UnpackStatus::Decoded;
    result.data = std::move(out);
    return result;
}

} // namespace BitwiseHuffmanReference
