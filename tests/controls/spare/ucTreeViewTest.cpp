// Tree view nodes through the control: where AddNode puts a node, what deleting and
// compacting leave, stale handles, keys, pictures, check boxes, paths and texts, and the
// control before and after its tree window exists.
#include "controls/common/SystemColors.h"
#include "tests/controls/spare/TreeTestSupport.h"

#include <gtest/gtest.h>

using namespace sparetest;

namespace {

// A parent of 0 means the top level, so the walk starts at NodeRoot. Otherwise it starts at the
// parent's first child. The walk follows NodeNextSibling until it gets handle 0.
QStringList ChildTexts(const ucTreeView& tree, NodeHandle parent)
{
    QStringList texts;
    for (NodeHandle n = parent ? tree.NodeChild(parent) : tree.NodeRoot(); n; n = tree.NodeNextSibling(n))
        texts.append(tree.NodeText(n));
    return texts;
}

// relation is the numeric code passed to AddNode. relativeIsB chooses B as the relative, or 0 for
// the top level. topLevel and underB are the texts expected afterwards, in order.
struct RelationCase {
    const char* name;
    std::int32_t relation;
    bool relativeIsB;
    QStringList topLevel;
    QStringList underB;
};

class ucTreeViewRelations : public testing::TestWithParam<RelationCase> { };

// Top level A, B, D; B has the children b1 and b3. The new node "C" goes relative to B
// (or to the top level when the relative is 0).
TEST_P(ucTreeViewRelations, PutsTheNodeWhereTheRelationSays)
{
    const RelationCase& c = GetParam();
    TreeHost host;
    host.add(QStringLiteral("A"));
    const NodeHandle b = host.add(QStringLiteral("B"));
    host.add(QStringLiteral("D"));
    host.add(QStringLiteral("b1"), b);
    host.add(QStringLiteral("b3"), b);
    // The cases pin down the codes: 0 last child, 1 first child, 2 sorted among the children, 3
    // after the relative, 4 before it. Any other code, such as 9, acts as last child. With
    // relative 0, codes 0 and 2 work on the top level, so "C" sorts between "B" and "D".
    const NodeHandle added = host.tree->AddNode(c.relativeIsB ? b : 0, c.relation, QStringLiteral("kc"), QStringLiteral("C"));
    ASSERT_NE(added, 0u);
    EXPECT_EQ(ChildTexts(*host.tree, 0), c.topLevel);
    EXPECT_EQ(ChildTexts(*host.tree, b), c.underB);
}

INSTANTIATE_TEST_SUITE_P(Relations, ucTreeViewRelations,
    testing::Values(RelationCase { "LastChild", 0, true, { "A", "B", "D" }, { "b1", "b3", "C" } },
        RelationCase { "FirstChild", 1, true, { "A", "B", "D" }, { "C", "b1", "b3" } },
        RelationCase { "SortedAmongChildren", 2, true, { "A", "B", "D" }, { "b1", "b3", "C" } },
        RelationCase { "AfterRelative", 3, true, { "A", "B", "C", "D" }, { "b1", "b3" } },
        RelationCase { "BeforeRelative", 4, true, { "A", "C", "B", "D" }, { "b1", "b3" } },
        RelationCase { "UnknownRelationIsLastChild", 9, true, { "A", "B", "D" }, { "b1", "b3", "C" } },
        RelationCase { "LastAtTheTop", 0, false, { "A", "B", "D", "C" }, { "b1", "b3" } },
        RelationCase { "SortedAtTheTop", 2, false, { "A", "B", "C", "D" }, { "b1", "b3" } }),
    [](const testing::TestParamInfo<RelationCase>& info) { return info.param.name; });

TEST(ucTreeView, ADeletedNodesHandleNamesNothingEvenAfterItsRecordIsReused)
{
    TreeHost host;
    for (const char* text : { "n1", "n2", "n3", "n4", "n5" })
        host.add(QString::fromLatin1(text));
    const NodeHandle n2 = host.nodes["n2"];
    ASSERT_TRUE(host.tree->DeleteNode(n2));
    // n3 now holds record 2, the one n2 had.
    EXPECT_EQ(host.tree->GetNodeKey(host.nodes["n3"]), QStringLiteral("key n3"));

    // Every read through the stale handle gives an empty value, level 0 or no path. This holds
    // even though n3 now sits in the record n2 had, so handles must be checked against more than
    // the record slot.
    EXPECT_EQ(host.tree->GetNodeKey(n2), QString());
    EXPECT_EQ(host.tree->NodeTag(n2), QString());
    EXPECT_EQ(host.tree->NodeText(n2), QString());
    EXPECT_FALSE(host.tree->DeleteNode(n2));
    EXPECT_EQ(host.tree->NodeLevel(n2), 0);
    EXPECT_EQ(host.tree->NodeFullPath(n2, QStringLiteral("\\")), std::nullopt);
    EXPECT_EQ(host.tree->AddNode(n2, ucTreeView::LastChild, QStringLiteral("k"), QStringLiteral("orphan")), 0u);
    // These writes through the stale handle must not reach n3, which now holds that record. The
    // loop below checks that no live node picked up the tag or the text.
    host.tree->setNodeTag(n2, QStringLiteral("written through a stale handle"));
    host.tree->setNodeText(n2, QStringLiteral("written through a stale handle"));
    for (const char* text : { "n1", "n3", "n4", "n5" }) {
        const NodeHandle node = host.nodes[text];
        EXPECT_EQ(host.tree->NodeTag(node), QString()) << text;
        EXPECT_EQ(host.tree->NodeText(node), QString::fromLatin1(text));
    }
    // Handles are never given out twice.
    const NodeHandle next = host.add(QStringLiteral("n6"));
    // One node was deleted and one added, so five nodes remain.
    EXPECT_GT(next, host.nodes["n5"]);
    EXPECT_EQ(host.tree->NodeCount(), 5);
}

TEST(ucTreeView, DeletingANodeForgetsItsDescendantsAndCompactsTheTable)
{
    TreeHost host;
    const NodeHandle a = host.add(QStringLiteral("a"));
    const NodeHandle b = host.add(QStringLiteral("b"));
    const NodeHandle b1 = host.add(QStringLiteral("b1"), b);
    const NodeHandle b11 = host.add(QStringLiteral("b11"), b1);
    const NodeHandle c = host.add(QStringLiteral("c"));
    ASSERT_TRUE(host.tree->DeleteNode(b));

    // Deleting b also drops b1 and b11, so the table shrinks from five records to two.
    EXPECT_EQ(host.tree->nodeTable().count(), 2);
    EXPECT_EQ(host.tree->NodeCount(), 2);
    for (NodeHandle gone : { b, b1, b11 })
        EXPECT_EQ(host.tree->NodeText(gone), QString());
    EXPECT_EQ(host.tree->GetNodeKey(a), QStringLiteral("key a"));
    EXPECT_EQ(host.tree->GetNodeKey(c), QStringLiteral("key c"));
    // IsValidKey is true when a key is free for a new node. The comparison ignores letter case, so
    // b11's key "key b11" is free again.
    EXPECT_TRUE(host.tree->IsValidKey(QStringLiteral("KEY B11")));
    // c's handle still finds c, even though compaction moved its record.
    EXPECT_EQ(host.tree->GetKeyNode(QStringLiteral("key c")), c);
}

TEST(ucTreeView, AHeldDeleteKeepsTheKeysUntilTheHoldEnds)
{
    TreeHost host;
    host.add(QStringLiteral("a"));
    const NodeHandle b = host.add(QStringLiteral("b"));
    // While the hold is on, a deleted node's record and key stay in place. "KEY B" is refused
    // because it matches b's key in another letter case. Ending the hold frees both the record and
    // the key.
    host.tree->HoldDeletePostProcess(true);
    ASSERT_TRUE(host.tree->DeleteNode(b));
    EXPECT_EQ(host.tree->nodeTable().count(), 2);
    EXPECT_FALSE(host.tree->IsValidKey(QStringLiteral("key b")));
    EXPECT_EQ(host.tree->AddNode(0, 0, QStringLiteral("KEY B"), QStringLiteral("again")), 0u);
    host.tree->HoldDeletePostProcess(false);
    EXPECT_EQ(host.tree->nodeTable().count(), 1);
    EXPECT_NE(host.tree->AddNode(0, 0, QStringLiteral("KEY B"), QStringLiteral("again")), 0u);
}

TEST(ucTreeView, AKeyTakenInAnyLetterCaseIsRefusedAndLeavesNoNode)
{
    TreeHost host;
    host.add(QStringLiteral("first"));
    // A duplicate key, even in another letter case, makes AddNode return 0 and leaves no half-made
    // record behind.
    EXPECT_EQ(host.tree->AddNode(0, 0, QStringLiteral("KEY FIRST"), QStringLiteral("second")), 0u);
    EXPECT_EQ(host.tree->NodeCount(), 1);
    EXPECT_EQ(host.tree->nodeTable().count(), 1);
    EXPECT_FALSE(host.tree->IsValidKey(QStringLiteral("Key First")));
    EXPECT_TRUE(host.tree->IsValidKey(QStringLiteral("key second")));
    // Asking twice gives the same answer, so IsValidKey does not reserve the key.
    EXPECT_TRUE(host.tree->IsValidKey(QStringLiteral("key second")));
    EXPECT_EQ(host.tree->GetKeyNode(QStringLiteral("nobody")), std::nullopt);
}

TEST(ucTreeView, ClearForgetsEveryNodeAndKey)
{
    TreeHost host;
    const NodeHandle a = host.add(QStringLiteral("a"));
    host.add(QStringLiteral("a1"), a);
    host.tree->Clear();
    EXPECT_EQ(host.tree->NodeCount(), 0);
    EXPECT_EQ(host.tree->nodeTable().count(), 0);
    // After Clear the table is expected to hold one slot of capacity, not to keep its old size.
    EXPECT_EQ(host.tree->nodeTable().capacity(), 1);
    EXPECT_TRUE(host.tree->IsValidKey(QStringLiteral("key a")));
    EXPECT_EQ(host.tree->NodeText(a), QString());
}

TEST(ucTreeView, TextsKeepEveryCharacterAtAnyLength)
{
    TreeHost host;
    QString text = QStringLiteral("Ordner \U0001F600 日本語 ");
    // The loop builds a text of at least 700 UTF-16 units, mixing Latin-1 letters, CJK characters
    // and surrogate pairs.
    while (text.size() < 700)
        text += QStringLiteral("ÄÖÜ ß \U0001F4C1 ");
    const NodeHandle node = host.tree->AddNode(0, 0, QStringLiteral("k"), text);
    EXPECT_EQ(host.tree->NodeText(node), text);
    host.tree->setNodeText(node, text + QStringLiteral("!"));
    EXPECT_EQ(host.tree->NodeText(node), text + QStringLiteral("!"));
    // A top-level node's full path is its text alone, with no separator added.
    EXPECT_EQ(host.tree->NodeFullPath(node, QStringLiteral("/")), text + QStringLiteral("!"));
}

TEST(ucTreeView, PathsAndLevelsRunFromTheTopLevel)
{
    TreeHost host;
    const NodeHandle top = host.add(QStringLiteral("C:"));
    const NodeHandle mid = host.add(QStringLiteral("Windows"), top);
    const NodeHandle low = host.add(QStringLiteral("System32"), mid);
    // A top-level node is level 1, each generation adds one, and handle 0 is level 0 with no path.
    EXPECT_EQ(host.tree->NodeLevel(top), 1);
    EXPECT_EQ(host.tree->NodeLevel(low), 3);
    EXPECT_EQ(host.tree->NodeLevel(0), 0);
    EXPECT_EQ(host.tree->NodeFullPath(low, QStringLiteral("\\")), QStringLiteral("C:\\Windows\\System32"));
    EXPECT_EQ(host.tree->NodeFullPath(0, QStringLiteral("\\")), std::nullopt);
    // System32 is Windows's only child, so it is its own first sibling.
    EXPECT_EQ(host.tree->NodeFirstSibling(low), low);
    EXPECT_EQ(host.tree->NodeParent(low), mid);
}

TEST(ucTreeView, PictureIndexesOutsideTheListShowNoPicture)
{
    TreeHost host;
    ASSERT_TRUE(host.tree->InitializeImageList(16, 16));
    QImage strip(64, 16, QImage::Format_RGB32);
    strip.fill(Qt::magenta);
    // The 64 by 16 strip is cut into four 16 by 16 pictures. AddBitmap returns 0 here, and the
    // all-magenta pixels become fully transparent under the 0xFF00FF mask.
    EXPECT_EQ(host.tree->AddBitmap(strip, 0xFF00FF), 0);
    EXPECT_EQ(host.tree->ImageCount(), 4);
    EXPECT_EQ(host.tree->imageList()->image(0).toImage().pixelColor(3, 3).alpha(), 0);
    // Index 2 is inside the list and is kept. Index 9 is not, and reads back as -1. setNodeImage
    // turns 7 and -3 into -1 the same way.
    const NodeHandle node = host.tree->AddNode(0, 0, QStringLiteral("k"), QStringLiteral("n"), 2, 9);
    EXPECT_EQ(host.tree->NodeImage(node), 2);
    EXPECT_EQ(host.tree->NodeSelectedImage(node), -1);
    host.tree->setNodeImage(node, 7);
    EXPECT_EQ(host.tree->NodeImage(node), -1);
    host.tree->setNodeImage(node, -3);
    EXPECT_EQ(host.tree->NodeImage(node), -1);
}

struct CheckCase {
    const char* name;
    std::vector<std::string> checkedBefore;
    std::string node;
    bool checked;
    std::vector<std::string> checkedAfter;
};

class ucTreeViewCheckParent : public testing::TestWithParam<CheckCase> { };

// root > (p > (x, y), q > z)
TEST_P(ucTreeViewCheckParent, CarriesTheCheckUpwards)
{
    const CheckCase& c = GetParam();
    TreeHost host;
    host.tree->setCheckBoxes(true);
    const NodeHandle root = host.add(QStringLiteral("root"));
    const NodeHandle p = host.add(QStringLiteral("p"), root);
    host.add(QStringLiteral("x"), p);
    host.add(QStringLiteral("y"), p);
    const NodeHandle q = host.add(QStringLiteral("q"), root);
    host.add(QStringLiteral("z"), q);
    for (const std::string& text : c.checkedBefore)
        host.tree->setNodeChecked(host.nodes[text], true);
    // CheckParent changes only ancestors: the node itself keeps whatever check state it had.
    host.tree->CheckParent(host.nodes[c.node], c.checked);
    std::vector<std::string> after;
    // after is built in the order host.nodes is walked, so each expected list is written
    // alphabetically.
    for (const auto& [text, node] : host.nodes)
        if (host.tree->NodeChecked(node))
            after.push_back(text);
    EXPECT_EQ(after, c.checkedAfter);
}

INSTANTIATE_TEST_SUITE_P(Checks, ucTreeViewCheckParent,
    testing::Values(CheckCase { "CheckingChecksEveryAncestor", {}, "x", true, { "p", "root" } },
        CheckCase { "UncheckingWithACheckedSiblingChangesNothing", { "p", "root", "y" }, "x", false, { "p", "root", "y" } },
        CheckCase { "UncheckingTheLastCheckedUnchecksUpwards", { "p", "root" }, "x", false, {} },
        CheckCase { "StopsWhereAnUncleIsChecked", { "p", "root", "q" }, "x", false, { "q", "root" } }),
    [](const testing::TestParamInfo<CheckCase>& info) { return info.param.name; });

TEST(ucTreeView, CheckStatesExistOnlyWithCheckBoxes)
{
    TreeHost host;
    const NodeHandle p = host.add(QStringLiteral("p"));
    const NodeHandle c1 = host.add(QStringLiteral("c1"), p);
    const NodeHandle c2 = host.add(QStringLiteral("c2"), p);
    host.tree->setNodeChecked(c1, true);
    // setNodeChecked is ignored while check boxes are off. Turning check boxes off and on again
    // loses c1's check.
    EXPECT_FALSE(host.tree->NodeChecked(c1));
    host.tree->setCheckBoxes(true);
    host.tree->CheckChildren(p, true);
    EXPECT_TRUE(host.tree->IsChildCheckedAll(p));
    host.tree->setNodeChecked(c2, false);
    EXPECT_FALSE(host.tree->IsChildCheckedAll(p));
    // IsSiblingChecked(c2) is true because c1 is still checked.
    EXPECT_TRUE(host.tree->IsSiblingChecked(c2));
    host.tree->setCheckBoxes(false);
    EXPECT_FALSE(host.tree->NodeChecked(c1));
    host.tree->setCheckBoxes(true);
    EXPECT_FALSE(host.tree->NodeChecked(c1));
}

TEST(ucTreeView, SortingOrdersTextsWithoutRegardToCaseAndKeepsOpenNodesOpen)
{
    TreeHost host;
    const NodeHandle top = host.add(QStringLiteral("top"));
    const NodeHandle zulu = host.add(QStringLiteral("zulu"), top);
    host.add(QStringLiteral("z2"), zulu);
    host.add(QStringLiteral("z1"), zulu);
    host.add(QStringLiteral("Alpha"), top);
    host.add(QStringLiteral("beta"), top);
    host.tree->Expand(zulu);
    // With false, only top's direct children are sorted, so zulu's children keep their order and
    // zulu stays expanded. With true, the grandchildren are sorted as well.
    host.tree->SortChildren(top, false);
    EXPECT_EQ(ChildTexts(*host.tree, top), (QStringList { "Alpha", "beta", "zulu" }));
    EXPECT_EQ(ChildTexts(*host.tree, zulu), (QStringList { "z2", "z1" }));
    EXPECT_TRUE(host.tree->NodeExpanded(zulu));
    host.tree->SortChildren(top, true);
    EXPECT_EQ(ChildTexts(*host.tree, zulu), (QStringList { "z1", "z2" }));
}

TEST(ucTreeView, BeforeInitializeNothingHappensAndStylesAreNotStored)
{
    ucTreeView tree;
    // Before Initialize, AddNode gives 0, no key counts as free, and NodeFirstSibling hands back
    // its argument unchanged.
    EXPECT_EQ(tree.AddNode(0, 0, QStringLiteral("k"), QStringLiteral("t")), 0u);
    tree.setCheckBoxes(true);
    tree.setHasLines(true);
    tree.setBackColor(0x123456);
    tree.setOLEDropMode(1);
    tree.setOLEDragAutoExpand(true);
    tree.setOLEDragInsertStyle(1);
    EXPECT_FALSE(tree.IsValidKey(QStringLiteral("k")));
    EXPECT_EQ(tree.NodeFirstSibling(77), 77u);
    ASSERT_TRUE(tree.Initialize());
    EXPECT_FALSE(tree.Initialize());
    // The check-box, line, back-colour and drop-mode settings made before Initialize are not kept.
    // The two OLE drag settings are kept.
    EXPECT_FALSE(tree.CheckBoxes());
    EXPECT_FALSE(tree.HasLines());
    EXPECT_EQ(tree.OLEDropMode(), 0);
    EXPECT_NE(tree.BackColor(), 0x123456u);
    EXPECT_TRUE(tree.OLEDragAutoExpand());
    EXPECT_EQ(tree.OLEDragInsertStyle(), 1);
    EXPECT_EQ(tree.BorderStyle(), 1);
    // BorderStyle stays 1: the value 2 is not accepted.
    tree.setBorderStyle(2);
    EXPECT_EQ(tree.BorderStyle(), 1);
    // 0x8000000F is not stored as given. It resolves to SystemColors::ClassicButtonFace.
    tree.setBackColor(0x8000000F);
    EXPECT_EQ(tree.BackColor(), SystemColors::ClassicButtonFace);

    const NodeHandle node = tree.AddNode(0, 0, QStringLiteral("k"), QStringLiteral("t"));
    // After Matikan_Tree the node is gone, AddNode returns 0, and Initialize still refuses a
    // second run.
    tree.Matikan_Tree();
    EXPECT_EQ(tree.NodeText(node), QString());
    EXPECT_EQ(tree.AddNode(0, 0, QStringLiteral("k2"), QStringLiteral("t")), 0u);
    EXPECT_FALSE(tree.Initialize());
}

} // namespace
