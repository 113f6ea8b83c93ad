// Tests of the in-memory signature list's lookup.
#include "engine/signatures/SignatureList.h"

#include <gtest/gtest.h>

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

} // namespace
