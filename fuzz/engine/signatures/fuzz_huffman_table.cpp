// Fuzz target of the table decoder: the same result as a plain bit-by-bit decoder, on
// the raw input and on a packed container of several table steps that the input damages.
#include "BitwiseHuffmanReference.h"
#include "engine/signatures/HuffmanCodec.h"

#include <algorithm>
#include <cstdlib>

namespace {

void compare(std::span<const std::uint8_t> container)
{
    const auto expected = BitwiseHuffmanReference::unpack(container);
    const auto decoded = HuffmanCodec::unpack(container);
    if (decoded.status != expected.status || decoded.data != expected.data
        || decoded.declaredLength != expected.declaredLength)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::span<const std::uint8_t> input(data, size);
    compare(input);
    // The first six bytes say where to change a byte and how much to cut off; the next
    // ones, repeated, are the data.
    if (size < 7)
        return 0;
    const auto body = input.subspan(6, std::min<std::size_t>(size - 6, 256));
    std::vector<std::uint8_t> longer;
    while (longer.size() < 256)
        longer.insert(longer.end(), body.begin(), body.end());
    auto packed = HuffmanCodec::pack(longer);
    compare(packed);
    packed[(data[0] | data[1] << 8) % packed.size()] ^= data[2];
    compare(packed);
    packed.resize(packed.size() - (data[3] | data[4] << 8) % packed.size());
    compare(packed);
    return 0;
}
