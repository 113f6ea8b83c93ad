// The rows of a fix pass in the windows' own lists: each result goes to the row the pass
// took, wherever the list has moved it meanwhile, and a row removed meanwhile gets none.
#include "shell/ListView.h"
#include "shell/frMain.h"
#include "tests/shell/ShellHarness.h"
#include "tests/support/JudgedFiles.h"
#include "tests/support/ScopedSeam.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>

namespace {

constexpr int PathColumn = 1;
constexpr int StatusColumn = 3;

TEST(ShellDetectionLists, EachResultLandsOnItsOwnRowWhileRowsAreRemovedAndResorted)
{
    ovtest::ShellHarness harness;
    ListView& list = *harness.program().mainWindow().lvMal;
    const auto shown = [](char name) { return std::string("c:\\found\\") + name + ".com"; };
    const auto rowOf = [&](char name) -> QTreeWidgetItem* {
        for (int i = 0; i < list.topLevelItemCount(); ++i) {
            if (list.topLevelItem(i)->text(PathColumn).toStdString() == shown(name))
                return list.topLevelItem(i);
        }
        return nullptr;
    };
    for (const char name : { 'a', 'b', 'c', 'd', 'e' }) {
        const auto file = harness.folder.write(std::string("found/") + name + ".com", "detected");
        harness.program().scanWindow.addDetectionRow(ResultList::ScanResults, "Test-File", shown(name),
            ovtest::JudgedAt(file), "8", "Valid\\ Not Deleted", 0, 18);
    }
    const auto disk = [&](char name) { return harness.folder.path() / "found" / (std::string(1, name) + ".com"); };
    std::filesystem::remove(disk('b'));
    std::ofstream(disk('c'), std::ios::binary | std::ios::app) << " and more";

    // Once the first row has its result, the user removes the last row and sorts the
    // list by path, last first: every row the pass has still to report to has moved.
    bool moved = false;
    {
        const ovtest::ScopedEventPump pump([&] {
            if (moved || rowOf('a')->text(StatusColumn) != "Success !")
                return;
            delete rowOf('e');
            list.ColumnClick(PathColumn);
            list.ColumnClick(PathColumn);
            moved = true;
        });
        ASSERT_TRUE(harness.program().FixItems(0, ResultList::ScanResults, 0));
    }
    ASSERT_TRUE(moved);
    ASSERT_EQ(list.topLevelItemCount(), 4);
    ASSERT_EQ(list.topLevelItem(0), rowOf('d'));

    const struct {
        char name;
        const char* status;
        const char* reason;
    } expected[] = {
        { 'a', "Success !", "" },
        { 'b', "Invalid File !", "it is no longer there" },
        { 'c', "File Changed, Not Fixed !", "it changed since it was scanned" },
        { 'd', "Success !", "" },
    };
    for (const auto& row : expected) {
        EXPECT_EQ(rowOf(row.name)->text(StatusColumn).toStdString(), row.status) << row.name;
        EXPECT_EQ(rowOf(row.name)->toolTip(StatusColumn).toStdString(), row.reason) << row.name;
    }
    // The pass works on the rows it took: the file of the removed row went all the same.
    EXPECT_FALSE(std::filesystem::exists(disk('e')));
    EXPECT_FALSE(std::filesystem::exists(disk('d')));
    EXPECT_TRUE(std::filesystem::exists(disk('c')));
}

} // namespace
