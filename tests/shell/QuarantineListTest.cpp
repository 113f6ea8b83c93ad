// The quarantine page's list, filled while window events run: a request to fill it that
// comes meanwhile is not run inside the fill, but fills it once more afterwards.
#include "shell/DesktopPageServices.h"
#include "shell/ListView.h"
#include "shell/frMain.h"
#include "tests/shell/ShellHarness.h"
#include "tests/support/ScopedSeam.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

TEST(QuarantineList, AFillAskedForWhileTheListFillsIsNotNestedButRunsOnceMore)
{
    ovtest::ShellHarness harness;
    DesktopPageServices pages;
    harness.realPages = &pages;
    harness.folder.makeFolder("Quarantine");
    harness.folder.write("Quarantine/a.Ovqr", "a");
    harness.folder.write("Quarantine/b.Ovqr", "b");
    frMain& window = harness.program().mainWindow();

    // The user opens the page once more while it fills, after a file came in.
    bool asked = false;
    {
        const ovtest::ScopedEventPump pump([&] {
            if (asked)
                return;
            asked = true;
            harness.folder.write("Quarantine/c.Ovqr", "c");
            window.dcButton4_Click();
        });
        window.dcButton4_Click();
    }
    ASSERT_TRUE(asked);
    std::vector<std::string> names;
    for (int i = 0; i < window.lvQuar->topLevelItemCount(); ++i)
        names.push_back(window.lvQuar->topLevelItem(i)->text(0).toStdString());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string> { "a.Ovqr", "b.Ovqr", "c.Ovqr" }));
    EXPECT_TRUE(harness.boxes.shown.empty());
}

} // namespace
