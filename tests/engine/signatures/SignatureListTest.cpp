// Tests of the in-memory signature list's lookup.
#include "engine/signatures/SignatureList.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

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

// "C<number>", written without a concatenation GCC's optimiser warns about.
std::string checksumNamed(int number)
{
    char name[16];
    std::snprintf(name, sizeof name, "C%d", number);
    return name;
}

// A list appended whole and indexed once finds what one built entry by entry finds: the
// first entry of a checksum, at every count around the rebuild's look-ahead.
TEST(SignatureList, AppendedEntriesIndexedOnceFindTheFirstOfEachChecksum)
{
    for (const int entries : { 0, 1, 7, 8, 9, 16, 17, 200 }) {
        SCOPED_TRACE(entries);
        std::vector<std::string> checksums;
        for (int i = 0; i < entries; ++i)
            checksums.push_back(checksumNamed(i % 5 == 4 ? i - 3 : i));
        SignatureList appended;
        SignatureList added;
        for (const auto& checksum : checksums) {
            appended.appendHeld(checksum, checksum);
            added.addHeld(checksum, checksum);
        }
        appended.indexAppended();
        for (int i = -1; i <= entries; ++i) {
            const std::string checksum = checksumNamed(i);
            ASSERT_EQ(appended.find(checksum), added.find(checksum)) << checksum;
        }
        if (entries >= 5) {
            EXPECT_EQ(appended.find("C1"), 2);
        }
    }
}

} // namespace
