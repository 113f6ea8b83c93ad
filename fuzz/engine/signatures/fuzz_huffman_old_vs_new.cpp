// TEMPORARY differential fuzz target: the table decoder against the bit-by-bit one it
// replaces, on the raw input and on a large packed container damaged by the input.
#include "engine/signatures/HuffmanCodec.h"

#include "OldHuffmanCodec.inc"

#include <cstdio>
#include <cstdlib>

namespace {

void compare(std::span<const std::uint8_t> container)
{
    std::vector<std::int16_t> oldProgress;
    std::vector<std::int16_t> newProgress;
    const auto before = OldHuffmanCodec::unpack(container, [&](std::int16_t p) { oldProgress.push_back(p); });
    const auto after = HuffmanCodec::unpack(container, [&](std::int16_t p) { newProgress.push_back(p); });
    const auto quiet = HuffmanCodec::unpack(container);
    if (before.status != after.status || before.data != after.data || before.declaredLength != after.declaredLength
        || oldProgress != newProgress || quiet.status != after.status || quiet.data != after.data) {
        std::fprintf(stderr, "differ: status %d/%d size %zu/%zu progress %zu/%zu\n", static_cast<int>(before.status),
            static_cast<int>(after.status), before.data.size(), after.data.size(), oldProgress.size(),
            newProgress.size());
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::span<const std::uint8_t> input(data, size);
    compare(input);
    // One input in four also makes a container past a progress point, packed, then
    // one byte changed and the end cut.
    if (size < 6 || data[0] % 4 != 0)
        return 0;
    const auto body = input.subspan(6);
    std::vector<std::uint8_t> large;
    while (!body.empty() && large.size() < 12000)
        large.insert(large.end(), body.begin(), body.end());
    auto packed = HuffmanCodec::pack(large);
    compare(packed);
    if (packed.empty())
        return 0;
    const std::size_t at = (data[0] | data[1] << 8 | data[2] << 16) % packed.size();
    packed[at] ^= data[3];
    compare(packed);
    packed.resize(packed.size() - (data[4] | data[5] << 8) % packed.size());
    compare(packed);
    return 0;
}
