#include "platform/LargeBuffer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

namespace {

// Sizes around the huge page, whose whole pages are advised and whose tail is not: every
// byte up to the size can be written and reads zero before.
TEST(LargeBuffer, EveryByteUpToItsSizeIsZeroAndWritable)
{
    constexpr std::size_t HugePage = 2 * 1024 * 1024;
    for (const std::size_t size : { std::size_t { 1 }, std::size_t { 4097 }, HugePage - 1, HugePage, HugePage + 1,
             3 * HugePage + 12345 }) {
        SCOPED_TRACE(size);
        platform::LargeBuffer buffer(size);
        ASSERT_NE(buffer.data(), nullptr);
        EXPECT_EQ(buffer.size(), size);
        EXPECT_TRUE(std::all_of(buffer.data(), buffer.data() + size, [](std::uint8_t byte) { return byte == 0; }));
        std::fill(buffer.data(), buffer.data() + size, 0xA5);
        EXPECT_EQ(buffer.data()[size - 1], 0xA5);
    }
}

TEST(LargeBuffer, AMoveHandsTheMemoryOver)
{
    platform::LargeBuffer first(100);
    first.data()[99] = 7;
    platform::LargeBuffer second(std::move(first));
    EXPECT_EQ(first.data(), nullptr);
    EXPECT_EQ(first.size(), 0u);
    EXPECT_EQ(second.data()[99], 7);
    platform::LargeBuffer empty;
    empty = std::move(second);
    EXPECT_EQ(empty.size(), 100u);
    EXPECT_EQ(empty.data()[99], 7);
    EXPECT_EQ(platform::LargeBuffer(0).data(), nullptr);
}

} // namespace
