// Tab-strip wrapper: what a property bag loads and saves, the members that refuse numbers
// out of range, the user's picks on the strip, and pages that come back to their pixels.
#include "controls/spare/uTabPevlin.h"
#include "controls/common/MemoryPropertyBag.h"

#include <QLabel>
#include <QLineEdit>
#include <QTabBar>
#include <QTest>
#include <gtest/gtest.h>

namespace {

struct LoadCase {
    const char* name;
    // Raw entries put into the bag before Load.
    QMap<QString, QVariant> stored;
    bool loads;
    int tabCount;
    int aktifTab;
    QStringList titles;
};

class uTabPevlinLoad : public testing::TestWithParam<LoadCase> { };

QStringList StripTitles(const uTabPevlin& wrapper)
{
    // Titles are read from the tab strip itself, so the tests check what is shown and not a stored
    // copy.
    QStringList titles;
    for (int i = 0; i < wrapper.strip()->count(); ++i)
        titles.append(wrapper.strip()->tabText(i));
    return titles;
}

TEST_P(uTabPevlinLoad, ReadsCountActiveTabAndTitles)
{
    const LoadCase& c = GetParam();
    MemoryPropertyBag bag;
    for (auto it = c.stored.begin(); it != c.stored.end(); ++it)
        bag.setRawEntry(it.key(), it.value());
    uTabPevlin wrapper;
    // Two tabs, the first titled "before": a failed Load must leave exactly this state.
    wrapper.setTabCount(2);
    wrapper.GantiJudul(1, QStringLiteral("before"));

    EXPECT_EQ(wrapper.Load(bag), c.loads);
    EXPECT_EQ(wrapper.TabCount(), c.tabCount);
    EXPECT_EQ(wrapper.AktifTab(), c.aktifTab);
    EXPECT_EQ(StripTitles(wrapper), c.titles);
}

// An empty bag loads as one tab, tab 1 active with an empty title, discarding the earlier state;
// missing titles are empty, titles past the count are dropped, and "aktif" is clamped into 1 to
// count (7 of 3 gives 3, -4 gives 1). A count below zero, not a number, or past the 16-bit range
// (40000 > 32767) fails the whole Load and changes nothing.
INSTANTIATE_TEST_SUITE_P(Bags, uTabPevlinLoad,
    testing::Values(
        LoadCase { "Empty", {}, true, 1, 1, { QString() } },
        LoadCase { "OnlySecondTitle", { { "tabcount", 2 }, { "judul(2)", "Dua" } }, true, 2, 1, { QString(), "Dua" } },
        LoadCase { "AllTitles", { { "tabcount", 3 }, { "aktif", 2 }, { "judul(1)", "Satu" }, { "judul(2)", "Dua" }, { "judul(3)", "Tiga" } },
            true, 3, 2, { "Satu", "Dua", "Tiga" } },
        LoadCase { "TitlesBeyondTheCountIgnored", { { "tabcount", 1 }, { "judul(1)", "A" }, { "judul(2)", "B" } }, true, 1, 1, { "A" } },
        LoadCase { "ActiveBeyondTheCount", { { "tabcount", 3 }, { "aktif", 7 } }, true, 3, 3, { QString(), QString(), QString() } },
        LoadCase { "ActiveBelowOne", { { "tabcount", 2 }, { "aktif", -4 } }, true, 2, 1, { QString(), QString() } },
        LoadCase { "NegativeCount", { { "tabcount", -1 } }, false, 2, 1, { "before", QString() } },
        LoadCase { "CountNotANumber", { { "tabcount", "three" } }, false, 2, 1, { "before", QString() } },
        LoadCase { "CountBeyondSixteenBits", { { "tabcount", 40000 } }, false, 2, 1, { "before", QString() } }),
    [](const testing::TestParamInfo<LoadCase>& info) { return info.param.name; });

TEST(uTabPevlin, SavesOnlyWhatDiffersFromTheDefaults)
{
    uTabPevlin fresh;
    MemoryPropertyBag empty;
    // A wrapper at its defaults writes no entry at all.
    ASSERT_TRUE(fresh.Save(empty));
    EXPECT_TRUE(empty.entries().isEmpty());

    uTabPevlin wrapper;
    wrapper.setTabCount(3);
    wrapper.GantiJudul(1, QStringLiteral("Satu"));
    wrapper.GantiJudul(3, QStringLiteral("Tiga"));
    wrapper.setAktifTab(2);
    MemoryPropertyBag bag;
    ASSERT_TRUE(wrapper.Save(bag));
    // Tab 2 has an empty title, so no "judul(2)" entry is written.
    const QMap<QString, QVariant> expected { { "tabcount", 3 }, { "aktif", 2 }, { "judul(1)", "Satu" }, { "judul(3)", "Tiga" } };
    // QMap keys come sorted, so comparing the key lists also shows that no other entry was saved.
    EXPECT_EQ(bag.entries().keys(), expected.keys());
    for (auto it = expected.begin(); it != expected.end(); ++it)
        EXPECT_EQ(bag.entries().value(it.key()).toString(), it.value().toString()) << it.key().toStdString();

    uTabPevlin loaded;
    ASSERT_TRUE(loaded.Load(bag));
    // Loading the saved bag brings back the titles and the active tab, including tab 2's empty
    // title.
    EXPECT_EQ(StripTitles(loaded), (QStringList { "Satu", QString(), "Tiga" }));
    EXPECT_EQ(loaded.AktifTab(), 2);
}

// A wrapper of three tabs on a parent of the given width, one control of page 1 at 20, 40.
struct ThreeTabs {
    explicit ThreeTabs(int parentWidth)
    {
        // Members are built in order: the parent, then the wrapper as its child, then the label on
        // the wrapper; the wrapper is destroyed before the parent, deleting the label and leaving
        // its parent.
        parent.resize(parentWidth, 400);
        wrapper.setTabCount(3);
        // Page 1 is active, so this is the label's home position.
        label->move(20, 40);
    }
    QWidget parent;
    uTabPevlin wrapper { &parent };
    QLabel* label = new QLabel(QStringLiteral("page 1"), &wrapper);
};

TEST(uTabPevlin, MembersIgnoreNumbersOutOfRange)
{
    ThreeTabs page(800);
    uTabPevlin& wrapper = page.wrapper;
    QLabel* label = page.label;

    // Counts below 1 are ignored, down to the most negative std::int16_t.
    for (std::int16_t count : { 0, -1, -32768 })
        wrapper.setTabCount(count);
    EXPECT_EQ(wrapper.TabCount(), 3);
    // 0, -1 and 4 lie outside 1 to 3 and change nothing; 1 is already active, so the label does
    // not move.
    for (std::int16_t tab : { 0, -1, 4, 1 })
        wrapper.setAktifTab(tab);
    EXPECT_EQ(wrapper.AktifTab(), 1);
    EXPECT_EQ(label->pos(), QPoint(20, 40));
    // Titles for tab numbers outside 1 to 3 are dropped.
    wrapper.GantiJudul(4, QStringLiteral("none"));
    wrapper.GantiJudul(0, QStringLiteral("none"));
    EXPECT_EQ(StripTitles(wrapper), (QStringList { QString(), QString(), QString() }));
}

TEST(uTabPevlin, ChangingTheCountKeepsTheTitlesOfTheTabsThatStay)
{
    uTabPevlin wrapper;
    wrapper.setTabCount(3);
    for (std::int16_t tab : { 1, 2, 3 })
        wrapper.GantiJudul(tab, QStringLiteral("T%1").arg(tab));
    wrapper.setTabCount(2);
    // Shrinking drops tab 3's title; growing again gives that tab an empty title, not "T3".
    EXPECT_EQ(StripTitles(wrapper), (QStringList { "T1", "T2" }));
    wrapper.setTabCount(3);
    EXPECT_EQ(StripTitles(wrapper), (QStringList { "T1", "T2", QString() }));
}

TEST(uTabPevlin, JudulTabIsTheActiveTabsTitle)
{
    uTabPevlin wrapper;
    wrapper.setTabCount(2);
    wrapper.setAktifTab(2);
    // setJudulTab and JudulTab work on the active tab, here tab 2.
    wrapper.setJudulTab(QStringLiteral("Kedua"));
    EXPECT_EQ(wrapper.JudulTab(), QStringLiteral("Kedua"));
    EXPECT_EQ(StripTitles(wrapper), (QStringList { QString(), "Kedua" }));
}

struct SlideCase {
    const char* name;
    int parentWidth;
    // Expected distance between pages in twips, at 15 twips per pixel.
    int strideTwips;
};

class uTabPevlinSlide : public testing::TestWithParam<SlideCase> { };

// Strides that are no whole number of pixels are where rounding each move would drift.
TEST_P(uTabPevlinSlide, EveryControlComesBackToItsPixel)
{
    const SlideCase& c = GetParam();
    QWidget parent;
    parent.resize(c.parentWidth, 400);
    uTabPevlin wrapper(&parent);
    wrapper.setTabCount(3);
    // The cases fit a stride of the parent's width in twips plus 1000 once that width passes 10000
    // twips, and 10000 otherwise: 800 px is 12000 twips, giving 13000; 667 px is 10005, giving
    // 11005; 666 px is 9990 and 600 px is 9000, both giving 10000.
    EXPECT_EQ(wrapper.strideTwips(), c.strideTwips);
    // The last two sit about one and two strides to the left, where controls of pages 2 and 3
    // would stand.
    const std::vector<QPoint> placed { { 10, 30 }, { 140, 60 }, { -867, 30 }, { -1735, 90 } };
    std::vector<QWidget*> controls;
    for (const QPoint& at : placed) {
        controls.push_back(new QLabel(QStringLiteral("control"), &wrapper));
        controls.back()->move(at);
    }

    // Going from tab 1 to tab 3 moves every control right by two strides rounded once: 20000 twips
    // / 15 = 1333.33, so 1333, where two single strides rounded to 667 would give 1334.
    wrapper.setAktifTab(3);
    const int twoStrides = qRound(2.0 * c.strideTwips / 15);
    for (std::size_t i = 0; i < controls.size(); ++i)
        EXPECT_EQ(controls[i]->pos(), placed[i] + QPoint(twoStrides, 0));

    // Each tour reaches tab 1 by a different path, so positions must come back exactly whatever
    // moves came in between.
    for (const std::vector<std::int16_t>& tour : std::vector<std::vector<std::int16_t>> { { 1 }, { 2, 3, 1 }, { 3, 2, 1 }, { 2, 1, 3, 2, 1 } }) {
        for (std::int16_t tab : tour)
            wrapper.setAktifTab(tab);
        for (std::size_t i = 0; i < controls.size(); ++i)
            EXPECT_EQ(controls[i]->pos(), placed[i]) << "control " << i << " after a tour ending at tab 1";
    }
}

INSTANTIATE_TEST_SUITE_P(Parents, uTabPevlinSlide,
    testing::Values(SlideCase { "Narrow", 600, 10000 }, SlideCase { "Wide", 800, 13000 }, SlideCase { "WideByOddTwips", 667, 11005 },
        SlideCase { "JustBelowTheFloor", 666, 10000 }),
    [](const testing::TestParamInfo<SlideCase>& info) { return info.param.name; });

QPoint TabCentre(const uTabPevlin& wrapper, int tab)
{
    // Tab numbers start at 1, strip indices at 0.
    return wrapper.strip()->tabRect(tab - 1).center();
}

TEST(uTabPevlin, APickOnTheStripIsRelayedBeforeThePagesMove)
{
    ThreeTabs page(600);
    uTabPevlin& wrapper = page.wrapper;
    QLabel* label = page.label;
    for (std::int16_t tab : { 1, 2, 3 })
        wrapper.GantiJudul(tab, QStringLiteral("Tab %1").arg(tab));
    page.parent.show();

    std::vector<std::pair<int, int>> clicks; // tab, where the control stood at the event
    // Records each TabClick with the label's x at that moment, to show whether the pages had moved
    // yet.
    QObject::connect(&wrapper, &uTabPevlin::TabClick, [&](std::int16_t tab) { clicks.emplace_back(tab, label->x()); });

    QTest::mouseClick(wrapper.strip(), Qt::LeftButton, {}, TabCentre(wrapper, 2));
    EXPECT_EQ(wrapper.AktifTab(), 2);
    // A stride of 10000 twips is 666.67 pixels, rounded to 667.
    EXPECT_EQ(label->x(), 20 + 667);

    // Clicking the tab that is showing relays nothing and moves nothing.
    QTest::mouseClick(wrapper.strip(), Qt::LeftButton, {}, TabCentre(wrapper, 2));
    // After a switch made in code, the tab picked last time is a pick like any other.
    wrapper.setAktifTab(1);
    QTest::mouseClick(wrapper.strip(), Qt::LeftButton, {}, TabCentre(wrapper, 2));
    // Two TabClicks for tab 2, both seen with the label still at 20: the repeated click added
    // none, and the click after the switch in code was relayed before the pages moved.
    EXPECT_EQ(clicks, (std::vector<std::pair<int, int>> { { 2, 20 }, { 2, 20 } }));
    EXPECT_EQ(wrapper.AktifTab(), 2);
    EXPECT_EQ(label->x(), 20 + 667);
}

// The relay box is where a pick becomes a switch: a new number raises TabClick and then
// switches; the same number again raises nothing. The box itself never slides.
TEST(uTabPevlin, OnlyANewNumberInTheRelayBoxSwitches)
{
    ThreeTabs page(600);
    uTabPevlin& wrapper = page.wrapper;
    QLabel* label = page.label;
    page.parent.show();
    // The relay box is a child line edit named "txt", hidden at a fixed place, holding the active
    // tab number as text.
    QLineEdit* txt = wrapper.findChild<QLineEdit*>(QStringLiteral("txt"));
    ASSERT_EQ(txt, wrapper.txt());
    EXPECT_TRUE(txt->isHidden());
    EXPECT_EQ(txt->geometry(), QRect(216, 8, 33, 19));
    EXPECT_EQ(txt->text(), QStringLiteral("1"));

    std::vector<std::pair<int, int>> clicks; // tab, where the control stood at the event
    QObject::connect(&wrapper, &uTabPevlin::TabClick, [&](std::int16_t tab) { clicks.emplace_back(tab, label->x()); });
    txt->setText(QStringLiteral("3"));
    // The second identical text is no change, so one TabClick follows in all.
    txt->setText(QStringLiteral("3"));
    EXPECT_EQ(clicks, (std::vector<std::pair<int, int>> { { 3, 20 } }));
    EXPECT_EQ(wrapper.AktifTab(), 3);
    EXPECT_EQ(label->x(), 20 + 1333); // two strides of 10000 twips
    // The slide moved the label but not the box.
    EXPECT_EQ(txt->geometry(), QRect(216, 8, 33, 19));

    // A switch made in code leaves its number in the box without raising anything.
    wrapper.setAktifTab(2);
    EXPECT_EQ(txt->text(), QStringLiteral("2"));
    EXPECT_EQ(clicks.size(), 1u);
}

TEST(uTabPevlin, ALoadedActiveTabShowsWhenTheWrapperShows)
{
    MemoryPropertyBag bag;
    bag.setRawEntry(QStringLiteral("tabcount"), 3);
    bag.setRawEntry(QStringLiteral("aktif"), 3);
    QWidget parent;
    uTabPevlin wrapper(&parent);
    ASSERT_TRUE(wrapper.Load(bag));
    parent.show();
    // The loaded active tab 3 is index 2 on the strip once the wrapper is shown.
    EXPECT_EQ(wrapper.strip()->currentIndex(), 2);
}

} // namespace
