// Tree view node bookkeeping: growth in blocks, compaction and renumbering, keys that
// differ only in letter case, and keys held by deleted records until compaction.
#include "controls/spare/TreeNodeTable.h"

#include <gtest/gtest.h>

namespace {

// Adds nodes with handles 1 to count and keys K1 to Kcount.
TreeNodeTable Filled(int count)
{
    TreeNodeTable table;
    // Handles and record numbers start out equal here: node i has handle i, record number i and
    // key "Ki".
    for (int i = 1; i <= count; ++i)
        table.add(static_cast<NodeHandle>(i), QStringLiteral("K%1").arg(i), QStringLiteral("tag %1").arg(i));
    return table;
}

// How many nodes to add, and the capacity expected afterwards.
struct GrowthCase {
    int nodes;
    int capacity;
};

class TreeNodeTableGrowth : public testing::TestWithParam<GrowthCase> { };

TEST_P(TreeNodeTableGrowth, GrowsAtTheFirstNodeOfEachBlock)
{
    EXPECT_EQ(Filled(GetParam().nodes).capacity(), GetParam().capacity);
}

// The capacity is 1 for an empty table and rises by 100 when the first node of each block arrives:
// 100 nodes still fit in 101, and the 101st raises it to 201.
INSTANTIATE_TEST_SUITE_P(Counts, TreeNodeTableGrowth,
    testing::Values(GrowthCase { 0, 1 }, GrowthCase { 1, 101 }, GrowthCase { 100, 101 }, GrowthCase { 101, 201 }, GrowthCase { 200, 201 },
        GrowthCase { 201, 301 }));

struct CompactionCase {
    const char* name;
    int nodes;
    // Record numbers to mark deleted, which equal handles because Filled adds nodes in order.
    std::vector<int> deleted;
    // Handles expected to remain, in their old order, as records 1 onward.
    std::vector<NodeHandle> survivors;
    int capacity;
};

class TreeNodeTableCompaction : public testing::TestWithParam<CompactionCase> { };

TEST_P(TreeNodeTableCompaction, KeepsTheLiveRecordsInOrderAndRenumbersThem)
{
    const CompactionCase& c = GetParam();
    TreeNodeTable table = Filled(c.nodes);
    for (int number : c.deleted)
        table.markDeleted(number);
    std::map<NodeHandle, int> renumbered;
    // compact reports each record whose number changes; the map keeps the reported number by
    // handle, so a record that stays in place must not appear in it.
    table.compact([&](NodeHandle handle, int number) { renumbered[handle] = number; });

    ASSERT_EQ(table.count(), static_cast<int>(c.survivors.size()));
    EXPECT_EQ(table.capacity(), c.capacity);
    for (int number = 1; number <= table.count(); ++number) {
        const NodeHandle handle = c.survivors[static_cast<std::size_t>(number - 1)];
        EXPECT_EQ(table.record(number)->handle, handle);
        EXPECT_EQ(table.record(number)->key, QStringLiteral("K%1").arg(handle));
        EXPECT_EQ(table.record(number)->tag, QStringLiteral("tag %1").arg(handle));
        // Each moved record was reported with its new number, and only those.
        if (static_cast<int>(handle) != number)
            EXPECT_EQ(renumbered[handle], number);
        else
            EXPECT_FALSE(renumbered.contains(handle));
    }
    // A deleted record holds its key until compaction, so these keys are free only because compact
    // has run.
    for (int number : c.deleted)
        EXPECT_TRUE(table.isValidKey(QStringLiteral("K%1").arg(number))) << "key of deleted node " << number << " is free again";
    // One past the last live record there is no record.
    EXPECT_EQ(table.record(table.count() + 1), nullptr);
}

// "AllDeleted" expects 101, not the fresh table's 1, so compaction leaves at least one block; in
// "ShrinksToWholeBlocks" 150 nodes sit in capacity 201, and deleting 51 leaves 99, which fit one
// block, so the capacity drops to 101.
INSTANTIATE_TEST_SUITE_P(Tables, TreeNodeTableCompaction,
    testing::Values(CompactionCase { "SecondAndFourthOfFive", 5, { 2, 4 }, { 1, 3, 5 }, 101 },
        CompactionCase { "NothingDeleted", 5, {}, { 1, 2, 3, 4, 5 }, 101 },
        CompactionCase { "AllDeleted", 3, { 1, 2, 3 }, {}, 101 },
        CompactionCase { "LastOnly", 3, { 3 }, { 1, 2 }, 101 },
        CompactionCase { "ShrinksToWholeBlocks", 150, { 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26,
                                                          27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41, 42, 43, 44, 45, 46, 47, 48, 49, 50, 51 },
            [] {
                // Handles 52 to 150: the 99 survivors.
                std::vector<NodeHandle> rest;
                for (NodeHandle h = 52; h <= 150; ++h)
                    rest.push_back(h);
                return rest;
            }(),
            101 }),
    [](const testing::TestParamInfo<CompactionCase>& info) { return info.param.name; });

TEST(TreeNodeTable, KeysDifferingOnlyInLetterCaseAreOneKey)
{
    TreeNodeTable table;
    ASSERT_TRUE(table.add(1, QStringLiteral("Straße"), {}));
    // add refuses a key already present in another letter case and returns false, and the count
    // stays at 1.
    EXPECT_FALSE(table.add(2, QStringLiteral("STRAßE"), {}));
    EXPECT_FALSE(table.add(3, QStringLiteral("straße"), {}));
    EXPECT_FALSE(table.isValidKey(QStringLiteral("sTRAßE")));
    // keyNode finds the node under any letter case of its key and gives nullopt for a key not
    // present.
    EXPECT_EQ(table.keyNode(QStringLiteral("STRAßE")), NodeHandle { 1 });
    EXPECT_EQ(table.count(), 1);
    EXPECT_EQ(table.keyNode(QStringLiteral("other")), std::nullopt);
}

TEST(TreeNodeTable, ADeletedRecordHoldsItsKeyUntilCompaction)
{
    TreeNodeTable table = Filled(3);
    table.markDeleted(2);
    // Record 2 is only marked: it still counts and still holds "K2", checked here in lower case.
    EXPECT_FALSE(table.isValidKey(QStringLiteral("k2")));
    EXPECT_EQ(table.count(), 3);
    // Compaction with a callback that ignores the renumbering frees the key and drops the count to
    // 2.
    table.compact([](NodeHandle, int) { });
    EXPECT_TRUE(table.isValidKey(QStringLiteral("k2")));
    EXPECT_EQ(table.count(), 2);
}

} // namespace
