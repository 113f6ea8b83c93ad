#pragma once
// Static Huffman coding of byte buffers into the "HE3" container and back, with the
// stored "HE0" form for data that does not shrink. Works on bounds-checked views.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <vector>

namespace HuffmanCodec {

using Bytes = std::vector<std::uint8_t>;

// Receives the coding progress in percent; only changed values arrive, never 0.
using ProgressSink = std::function<void(std::int16_t)>;

enum class UnpackStatus {
    Decoded, // an "HE3" container; data may be shorter than declared when the input ended early
    Stored, // an "HE0" container, data is its payload
    ZeroLength, // an "HE3" container that declares no data
    NotAContainer, // identification bytes missing or unknown method
    Malformed, // symbol table, code bits or data bits that cannot form the data
    ChecksumMismatch, // decoded bytes whose exclusive-or differs from the check byte
};

struct Unpacked {
    UnpackStatus status = UnpackStatus::NotAContainer;
    Bytes data; // only filled for Decoded and Stored
    std::int32_t declaredLength = 0; // the length field of an "HE3" container
};

// The container of the data: "HE3" when the coded data bits are no longer than the
// data, else the stored form.
Bytes pack(std::span<const std::uint8_t> data, const ProgressSink& progress = {});

// Never throws on any input; memory grows with the input, never with its length field.
Unpacked unpack(std::span<const std::uint8_t> container, const ProgressSink& progress = {});

// unpack() into memory the caller gives: room(count) answers where count bytes may be
// written, and is asked once at most. For data as large as a signature list, which the
// caller keeps in memory of its own, uncleared. size counts the bytes of data written
// there for Decoded and Stored.
using Room = std::function<std::uint8_t*(std::size_t)>;
struct UnpackedInto {
    UnpackStatus status = UnpackStatus::NotAContainer;
    std::size_t size = 0;
    std::int32_t declaredLength = 0;
};
UnpackedInto unpackInto(std::span<const std::uint8_t> container, const Room& room, const ProgressSink& progress = {});

// pack() of data too large to hold, read twice in pieces: every piece to count(), then
// head(), then every piece again to code(), then finish(). The bytes handed out, in
// order, are those pack() gives.
class StreamPacker {
public:
    void count(std::span<const std::uint8_t> piece);
    // The container up to its data bits; decides between the coded and the stored form.
    Bytes head();
    // Appends the container bytes that this piece completes.
    void code(std::span<const std::uint8_t> piece, Bytes& out);
    // Appends the container's last, partly filled byte.
    void finish(Bytes& out);

private:
    std::array<std::int64_t, 256> m_counts {};
    std::uint64_t m_length = 0;
    std::uint8_t m_check = 0;
    bool m_stored = true;
    std::array<std::vector<std::uint8_t>, 256> m_codes;
    Bytes m_bits; // the byte being filled
    unsigned m_bit = 0;
};

class DecodeTable;

// unpack() of a container handed over in pieces, holding no more than a piece's worth:
// bytes that are no container come out as they went in, a stored container's data as it
// is, a coded container's data as it is decoded.
class StreamUnpacker {
public:
    StreamUnpacker();
    ~StreamUnpacker();
    StreamUnpacker(const StreamUnpacker&) = delete;
    StreamUnpacker& operator=(const StreamUnpacker&) = delete;

    // Appends the data that this piece gives.
    void feed(std::span<const std::uint8_t> piece, Bytes& out);
    // After the last piece: Decoded (all the declared data came out and its check byte
    // matched), Stored, NotAContainer, or what is wrong with the container.
    UnpackStatus finish(Bytes& out);

private:
    enum class Stage { Head, Raw, Stored, Coded, Failed };
    void takeHead(Bytes& out);
    void decode(std::span<const std::uint8_t> bits, Bytes& out);

    Stage m_stage = Stage::Head;
    Bytes m_head;
    std::unique_ptr<DecodeTable> m_table;
    std::int16_t m_node = 0;
    std::uint64_t m_wanted = 0;
    std::uint64_t m_produced = 0;
    std::uint8_t m_check = 0;
    std::uint8_t m_seen = 0;
    UnpackStatus m_failure = UnpackStatus::Malformed;
};

} // namespace HuffmanCodec
