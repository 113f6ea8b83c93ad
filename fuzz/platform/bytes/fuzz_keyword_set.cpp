// Fuzz target: the one-pass keyword search must find what searching for each keyword
// alone finds, and so must the search by pairs at its narrow blocks, which machines with
// wide vectors otherwise never take. The first byte gives the number of keywords, each
// following byte the length of the next keyword, whose bytes come after it; the rest is
// the text.
#include "platform/bytes/KeywordPairFilter.h"
#include "platform/bytes/KeywordSet.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string_view rest(reinterpret_cast<const char*>(data), size);
    if (rest.empty())
        return 0;
    const std::size_t count = static_cast<unsigned char>(rest[0]) % 12 + 1;
    rest.remove_prefix(1);
    std::vector<std::string> keywords;
    while (keywords.size() < count && !rest.empty()) {
        const std::size_t length = static_cast<unsigned char>(rest[0]) % 32 + 2;
        rest.remove_prefix(1);
        if (length > rest.size())
            return 0;
        keywords.emplace_back(rest.substr(0, length));
        rest.remove_prefix(length);
    }
    if (keywords.empty())
        return 0;
    std::uint64_t alone = 0;
    for (std::size_t k = 0; k < keywords.size(); ++k) {
        if (rest.find(keywords[k]) != std::string_view::npos)
            alone |= std::uint64_t { 1 } << k;
    }
    if (ByteSearch::KeywordSet(keywords).FoundIn(rest) != alone)
        std::abort();
    const auto pairs = ByteSearch::KeywordPairFilter::For(keywords);
    const std::uint64_t all = (std::uint64_t { 1 } << keywords.size()) - 1;
    if (pairs && pairs->FoundIn(rest, keywords, all, ByteSearch::KeywordPairFilter::Blocks::Narrow) != alone)
        std::abort();
    return 0;
}
