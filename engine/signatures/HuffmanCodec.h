#pragma once
// Static Huffman coding of byte buffers into the "HE3" container and back, with the
// stored "HE0" form for data that does not shrink. Works on bounds-checked views.
#include <cstdint>
#include <functional>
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

} // namespace HuffmanCodec
