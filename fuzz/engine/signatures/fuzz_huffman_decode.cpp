// Fuzz target of the container decoder: any bytes are either unpacked or left as
// they were, and every input packs and unpacks back to itself.
#include "engine/signatures/HuffmanCodec.h"
#include "engine/signatures/classHuffman.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const ByteBuffer input(data, data + size);
    const bool stored = size >= 4 && data[0] == 'H' && data[1] == 'E' && data[2] == '0' && data[3] == '\r';
    ByteBuffer buffer = input;
    classHuffman huffman;
    if (huffman.DecodeByte(buffer, static_cast<std::int32_t>(buffer.size())) == 0 && !stored && buffer != input)
        std::abort();

    const auto packed = HuffmanCodec::pack(input);
    const auto unpacked = HuffmanCodec::unpack(packed);
    if (unpacked.data != input)
        std::abort();
    return 0;
}
