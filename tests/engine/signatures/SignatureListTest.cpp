// Tests of the in-memory signature list's lookup.
#include "engine/signatures/SignatureList.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace {

TEST(SignatureList, FirstEntryOfAChecksumWinsAndCaseCounts)
{
    SignatureList list;
    list.add("ABC1", "First");
    list.add("abc1", "Lower");
    list.add("ABC1", "Second");
    EXPECT_EQ(list.find("ABC1"), 1);
    EXPECT_EQ(list.nameOf("ABC1"), "First");
    EXPECT_EQ(list.find("abc1"), 2);
    EXPECT_EQ(list.find("ABC"), 0);
    EXPECT_EQ(list.nameOf("ABC10"), "");
    EXPECT_EQ(list.SignatureCount(), "3");
}

TEST(SignatureList, ClearForgetsEntriesAndIndex)
{
    SignatureList list;
    list.add("ABC1", "First");
    list.setDatabaseVersion("1");
    list.clear();
    EXPECT_EQ(list.find("ABC1"), 0);
    EXPECT_EQ(list.SignatureCount(), "0");
    EXPECT_EQ(list.SignatureNames().size(), 1u);
    EXPECT_EQ(list.DatabaseVersion(), "");
}

TEST(SignatureList, EntriesKeepTheirTextsThroughGrowthAndAMove)
{
    const auto checksum = [](int i) { return std::to_string(i * 7919) + "ABCDEF"; };
    const auto name = [](int i) { return "Win32/Sample.Name." + std::to_string(i); };
    SignatureList list;
    const std::string text = "F00D:Held.Name";
    const std::string_view held = list.hold(std::vector<std::uint8_t>(text.begin(), text.end()));
    list.addHeld(held.substr(0, 4), held.substr(5));
    list.reserve(100);
    // Enough copied entries to fill several storage blocks and grow the index often.
    for (int i = 1; i <= 20000; ++i)
        list.add(checksum(i), name(i));
    const SignatureList moved = std::move(list);
    EXPECT_EQ(moved.count(), 20001);
    EXPECT_EQ(moved.nameOf("F00D"), "Held.Name");
    for (int i = 1; i <= 20000; ++i) {
        ASSERT_EQ(moved.find(checksum(i)), i + 1) << i;
        ASSERT_EQ(moved.SignatureNames()[static_cast<std::size_t>(i + 1)], name(i)) << i;
    }
}

} // namespace
