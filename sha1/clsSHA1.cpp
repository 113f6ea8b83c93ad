// SHA-1 on unsigned 32-bit words: shifts and additions wrap by themselves, so no mask
// or power tables are needed.
#include "sha1/clsSHA1.h"

#include <array>
#include <bit>

std::vector<std::uint32_t> clsSHA1::MessageToWords(std::u16string_view text)
{
    const std::uint64_t n = text.size();
    // Room for the bytes, the 0x80 marker and the 8-byte length, rounded up to whole 16-word
    // blocks: 55 units fit in one block and 56 need two.
    std::vector<std::uint32_t> words(static_cast<std::size_t>(((n + 8) / 64 + 1) * 16), 0);
    const auto put = [&words](std::uint64_t i, std::uint32_t byte) {
        // Byte i goes into word i/4, with the first byte in the top eight bits; byte 5 lands in
        // word 1, shifted left by 16.
        words[static_cast<std::size_t>(i / 4)] |= byte << (24 - 8 * (i % 4));
    };
    for (std::uint64_t i = 0; i < n; ++i)
        put(i, text[static_cast<std::size_t>(i)] & 0xFFu);
    put(n, 0x80);
    // The last two words hold the length in bits, 8n, split into its high and low 32 bits; n = 3
    // gives 0 and 24.
    words[words.size() - 2] = static_cast<std::uint32_t>(n >> 29);
    words[words.size() - 1] = static_cast<std::uint32_t>(n << 3);
    return words;
}

std::string clsSHA1::SHA1(std::u16string_view sMessage) const
{
    std::array<std::uint32_t, 5> h { 0x67452301, 0xEFCDAB89, 0x98BADCFE, 0x10325476, 0xC3D2E1F0 };
    const auto words = MessageToWords(sMessage);
    std::array<std::uint32_t, 80> w {};
    for (std::size_t block = 0; block < words.size(); block += 16) {
        for (std::size_t t = 0; t < 16; ++t)
            w[t] = words[block + t];
        for (std::size_t t = 16; t < 80; ++t)
            w[t] = std::rotl(w[t - 3] ^ w[t - 8] ^ w[t - 14] ^ w[t - 16], 1);
        auto [a, b, c, d, e] = h;
        for (std::size_t t = 0; t < 80; ++t) {
            std::uint32_t f = 0;
            std::uint32_t k = 0;
            if (t < 20) {
                f = (b & c) | (~b & d);
                k = 0x5A827999;
            } else if (t < 40) {
                f = b ^ c ^ d;
                k = 0x6ED9EBA1;
            } else if (t < 60) {
                f = (b & c) | (b & d) | (c & d);
                k = 0x8F1BBCDC;
            } else {
                f = b ^ c ^ d;
                k = 0xCA62C1D6;
            }
            const std::uint32_t value = std::rotl(a, 5) + f + e + k + w[t];
            e = d;
            d = c;
            c = std::rotl(b, 30);
            b = a;
            a = value;
        }
        // Each block's result is added to the running state, which carries over into the next
        // block.
        h[0] += a;
        h[1] += b;
        h[2] += c;
        h[3] += d;
        h[4] += e;
    }
    static constexpr char Digits[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(40);
    // Each word prints its most significant nibble first, eight digits per word and forty in all.
    for (std::uint32_t word : h)
        for (int shift = 28; shift >= 0; shift -= 4)
            hex.push_back(Digits[(word >> shift) & 0xF]);
    return hex;
}
