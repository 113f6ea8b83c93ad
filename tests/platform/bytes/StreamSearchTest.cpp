// The streamed search against a search of the whole text at once.
#include "platform/bytes/StreamSearch.h"

#include <array>
#include <cstring>
#include <gtest/gtest.h>
#include <random>
#include <string>

namespace {

// Each call copies as many bytes as the buffer holds or as remain, whichever is fewer, and returns
// 0 once the text is used up. Text and offset are captured by reference, so both must outlive the
// reader. Because the caller owns offset, a test can see how far the search read.
ByteSearch::StreamRead readerOf(const std::string& text, std::size_t& offset)
{
    return [&text, &offset](std::span<std::uint8_t> into) -> std::optional<std::size_t> {
        const std::size_t count = std::min(into.size(), text.size() - offset);
        std::memcpy(into.data(), text.data() + offset, count);
        offset += count;
        return count;
    };
}

std::optional<std::uint64_t> plainFirst(const std::string& text, std::string_view needle)
{
    // This is the expected answer: find's first position, or nothing when the needle is absent.
    const auto at = text.find(needle);
    return at == std::string::npos ? std::nullopt : std::optional<std::uint64_t>(at);
}

TEST(StreamSearch, FindsTheFirstOccurrencesWhereverTheChunksCut)
{
    // Few letters, so the needles occur often and across every chunk boundary.
    std::mt19937 random(7);
    // The two UPX needles share a three-byte prefix, and "XU" can start inside either of them, so
    // partial matches overlap and run into each other.
    const std::array<std::string_view, 3> needles = { "UPX0", "UPX1", "XU" };
    for (int round = 0; round < 200; ++round) {
        std::string text(random() % 300, ' ');
        for (char& c : text)
            c = "UPX01"[random() % 5];
        // Chunk sizes run from 1 byte, where every needle spans several reads, to 4096 bytes,
        // where the whole text (under 300 bytes) comes in one read.
        for (const std::size_t chunk : { 1u, 2u, 3u, 5u, 64u, 4096u }) {
            std::size_t offset = 0;
            const auto hits = ByteSearch::FindFirstInStream(readerOf(text, offset), needles, chunk);
            ASSERT_FALSE(hits.readFailed);
            for (std::size_t i = 0; i < needles.size(); ++i)
                ASSERT_EQ(hits.first[i], plainFirst(text, needles[i])) << text << " chunk " << chunk << " " << needles[i];
        }
    }
}

TEST(StreamSearch, StopsReadingOnceEveryNeedleIsFound)
{
    const std::string text = "..MSVB" + std::string(100000, 'x');
    std::size_t offset = 0;
    const std::array<std::string_view, 1> needles = { "MSVB" };
    const auto hits = ByteSearch::FindFirstInStream(readerOf(text, offset), needles, 16);
    EXPECT_EQ(hits.first[0], 2u);
    // With 16-byte chunks the needle at offset 2 lies in the first read. The search must stop
    // there and not read the rest of the 100006 bytes.
    EXPECT_EQ(offset, 16u);
}

TEST(StreamSearch, AFailedReadIsReportedAndKeepsWhatWasFoundBefore)
{
    int calls = 0;
    const ByteSearch::StreamRead failing = [&calls](std::span<std::uint8_t> into) -> std::optional<std::size_t> {
        // Only the first call returns data, the four bytes of "UPX0". Every later call fails.
        if (calls++ > 0)
            return std::nullopt;
        std::memcpy(into.data(), "UPX0", 4);
        return 4;
    };
    const std::array<std::string_view, 2> needles = { "UPX0", "UPX1" };
    const auto hits = ByteSearch::FindFirstInStream(failing, needles, 4);
    EXPECT_TRUE(hits.readFailed);
    // The hit from before the failed read is kept, and the needle never seen stays empty.
    EXPECT_EQ(hits.first[0], 0u);
    EXPECT_FALSE(hits.first[1]);
}

} // namespace
