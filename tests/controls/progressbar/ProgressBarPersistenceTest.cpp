// Progress bar persistence: keys, read and write defaults, load order and failures,
// through the in-memory and the file property bag.
#include "controls/common/FilePropertyBag.h"
#include "controls/common/MemoryPropertyBag.h"
#include "controls/progressbar/ProgressBar.h"
#include "tests/support/TempFolder.h"

#include <QWidget>
#include <gtest/gtest.h>

namespace {

// Sets every property that ExpectSameProperties compares to a value other than its new-instance
// value, so a round trip that dropped or defaulted any of them would show.
void Customise(ProgressBar& bar)
{
    // Max is raised first: under the starting Max of 100, a Value of 321 would clamp to 100.
    bar.setMax(500);
    bar.setMin(20);
    bar.setValue(321);
    bar.setRoundedValue(9);
    bar.setEnabled(false);
    bar.setTheme(U_Themes::Custome);
    bar.setTextStyle(U_TextStyles::PBPercentage);
    bar.setOrientations(U_OrientationsS::Vertical);
    bar.setTextAlignment(U_TextAlignments::RightBottom);
    // The text holds quotes, backslashes and an equals sign, which the file bag has to store and
    // read back unchanged for the comparison to pass.
    bar.setText(QStringLiteral("Scanning \"C:\\\" = 100%"));
    bar.setTextEffectColor(0x123456);
    bar.setTextEffect(U_TextEffects::Outline);
    // A system colour above 0x7FFFFFFF, which has to come back as the same number.
    bar.setTextForeColor(0x8000000F);
    // A fractional point size and bold, both compared through QFont equality after the reload.
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(8.25);
    font.setBold(true);
    bar.setTextFont(font);
    bar.setPBSCustomeColor1(0x00FF00);
    bar.setPBSCustomeColor2(0x0000FF);
}

// Compares only through the property getters; Enabled is the stored property, not
// QWidget::isEnabled.
void ExpectSameProperties(const ProgressBar& a, const ProgressBar& b)
{
    EXPECT_EQ(a.Max(), b.Max());
    EXPECT_EQ(a.Min(), b.Min());
    EXPECT_EQ(a.Value(), b.Value());
    EXPECT_EQ(a.RoundedValue(), b.RoundedValue());
    EXPECT_EQ(a.Enabled(), b.Enabled());
    EXPECT_EQ(a.Theme(), b.Theme());
    EXPECT_EQ(a.TextStyle(), b.TextStyle());
    EXPECT_EQ(a.Orientations(), b.Orientations());
    EXPECT_EQ(a.TextAlignment(), b.TextAlignment());
    EXPECT_EQ(a.Text(), b.Text());
    EXPECT_EQ(a.TextEffectColor(), b.TextEffectColor());
    EXPECT_EQ(a.TextEffect(), b.TextEffect());
    EXPECT_EQ(a.TextForeColor(), b.TextForeColor());
    EXPECT_EQ(a.TextFont(), b.TextFont());
    EXPECT_EQ(a.PBSCustomeColor1(), b.PBSCustomeColor1());
    EXPECT_EQ(a.PBSCustomeColor2(), b.PBSCustomeColor2());
}

// Refuses one key, as a store that fails part-way through a save would.
class RefusingBag : public MemoryPropertyBag {
public:
    explicit RefusingBag(QString refused)
        : m_refused(std::move(refused))
    {
    }

protected:
    // Reports failure for the refused name without storing it; every other name goes on to the
    // in-memory store.
    bool setEntry(const QString& name, const QVariant& value) override
    {
        return name != m_refused && MemoryPropertyBag::setEntry(name, value);
    }

private:
    QString m_refused;
};

} // namespace

// The same customised bar is written once to memory and once to a file, and each copy is read into
// a fresh bar.
TEST(ProgressBarPersistence, RoundTripThroughMemoryAndFile)
{
    ProgressBar saved;
    Customise(saved);

    MemoryPropertyBag memory;
    ASSERT_TRUE(saved.WriteProperties(memory));
    ProgressBar fromMemory;
    fromMemory.ReadProperties(memory);
    ExpectSameProperties(saved, fromMemory);

    ovtest::TempFolder folder;
    const QString file = QString::fromStdString((folder.path() / "scan.ctl").string());
    {
        FilePropertyBag bag(file, QStringLiteral("pScan"));
        ASSERT_TRUE(saved.WriteProperties(bag));
        ASSERT_TRUE(bag.flush());
    }
    FilePropertyBag reread(file, QStringLiteral("pScan"));
    ProgressBar fromFile;
    fromFile.ReadProperties(reread);
    ExpectSameProperties(saved, fromFile);
}

TEST(ProgressBarPersistence, ANewInstanceStoresOnlyWhatDiffersFromTheWriteDefaults)
{
    ProgressBar bar;
    MemoryPropertyBag bag;
    ASSERT_TRUE(bar.WriteProperties(bag));
    // Only the four properties whose new-instance values differ from the write defaults are
    // stored; the others are skipped.
    EXPECT_EQ(bag.entries().keys(), QStringList({ "Text", "TextEffect", "TextEffectColor", "TextStyle" }));
    EXPECT_EQ(bag.entries().value("Text").toString(), QStringLiteral("Vorel ProgressBar"));
    EXPECT_EQ(bag.entries().value("TextEffectColor").toInt(), 0xFFFFFF);
}

TEST(ProgressBarPersistence, AnEmptyBagLoadsTheReadDefaults)
{
    // The parent window supplies the font default, and the object name supplies the text default.
    QWidget window;
    ProgressBar bar(&window);
    bar.setObjectName(QStringLiteral("pScan"));
    Customise(bar);
    // An empty bag does not leave properties alone: each missing entry resets its property to the
    // read default, overwriting what Customise set.
    bar.ReadProperties(MemoryPropertyBag());
    EXPECT_EQ(bar.Max(), 100);
    EXPECT_EQ(bar.Min(), 0);
    EXPECT_EQ(bar.Value(), 50);
    EXPECT_TRUE(bar.Enabled());
    EXPECT_EQ(bar.Theme(), U_Themes::IceOrange);
    // Unlike a new instance: the value as text, no effect, a grey effect colour, the display name.
    EXPECT_EQ(bar.TextStyle(), U_TextStyles::PBValue);
    EXPECT_EQ(bar.TextEffect(), U_TextEffects::Normal);
    EXPECT_EQ(bar.TextEffectColor(), 0xC8C8C8u);
    EXPECT_EQ(bar.Text(), QStringLiteral("pScan"));
    EXPECT_EQ(bar.TextFont(), window.font());
    EXPECT_EQ(bar.PBSCustomeColor1(), 0u);
}

TEST(ProgressBarPersistence, AnEmptyTextReloadsAsTheDisplayName)
{
    ProgressBar saved;
    // An empty text is not stored, so the reader falls back to the object name.
    saved.setText(QString());
    MemoryPropertyBag bag;
    ASSERT_TRUE(saved.WriteProperties(bag));
    EXPECT_FALSE(bag.entries().contains("Text"));
    ProgressBar loaded;
    loaded.setObjectName(QStringLiteral("pScan"));
    loaded.ReadProperties(bag);
    EXPECT_EQ(loaded.Text(), QStringLiteral("pScan"));
}

// Max is read first, so Min 20 meets Max 10 and clamps to Max - 1 = 9; the read-default Value of
// 50 ends at Max, 10.
TEST(ProgressBarPersistence, MaxIsReadBeforeMin)
{
    MemoryPropertyBag bag;
    bag.setRawEntry("Min", 20);
    bag.setRawEntry("Max", 10);
    ProgressBar bar;
    bar.ReadProperties(bag);
    EXPECT_EQ(bar.Max(), 10);
    EXPECT_EQ(bar.Min(), 9);
    EXPECT_EQ(bar.Value(), 10);
}

TEST(ProgressBarPersistence, AnEntryThatDoesNotConvertLeavesItsPropertyAndTheRestLoads)
{
    MemoryPropertyBag bag;
    // Text where a number is expected, a word that is not a boolean, a number beyond 32 bits and
    // an integer where a font is expected each leave their property as it was.
    bag.setRawEntry("Max", QStringLiteral("lots"));
    bag.setRawEntry("Enabled", QStringLiteral("maybe"));
    bag.setRawEntry("Theme", QStringLiteral("99999999999"));
    bag.setRawEntry("TextFont", 12);
    // A numeric string converts, and Value 75 still loads although earlier entries failed.
    bag.setRawEntry("Value", QStringLiteral("75"));
    bag.setRawEntry("TextEffect", 3);
    ProgressBar bar;
    const QFont before = bar.TextFont();
    bar.setMax(300);
    bar.setEnabled(false);
    bar.setTheme(U_Themes::Vista);
    bar.ReadProperties(bag);
    EXPECT_EQ(bar.Max(), 300);
    EXPECT_FALSE(bar.Enabled());
    EXPECT_EQ(bar.Theme(), U_Themes::Vista);
    EXPECT_EQ(bar.TextFont(), before);
    EXPECT_EQ(bar.Value(), 75);
    EXPECT_EQ(bar.TextEffect(), U_TextEffects::Engraved);
}

// WriteProperties returns false at the first refused entry and writes nothing after it, so the
// keys left are those earlier in the save order.
TEST(ProgressBarPersistence, SaveStopsAtTheFirstRefusedEntry)
{
    ProgressBar bar;
    Customise(bar);
    RefusingBag bag(QStringLiteral("Theme"));
    EXPECT_FALSE(bar.WriteProperties(bag));
    // Written before "Theme" in the save order, and nothing after it.
    EXPECT_EQ(bag.entries().keys(), QStringList({ "Enabled", "Max", "Min", "Orientations", "RoundedValue", "Value" }));
}

// Theme IceBlue is stored, then the same bag is written again with the default IceOrange, which
// removes the entry instead of keeping IceBlue; the reload then takes the read default.
TEST(ProgressBarPersistence, SavingDefaultsOverAnOlderSaveDropsItsEntries)
{
    ovtest::TempFolder folder;
    const QString file = QString::fromStdString((folder.path() / "scan.ctl").string());
    ProgressBar bar;
    {
        FilePropertyBag bag(file, QStringLiteral("pScan"));
        bar.setTheme(U_Themes::IceBlue);
        ASSERT_TRUE(bar.WriteProperties(bag));
        bar.setTheme(U_Themes::IceOrange);
        ASSERT_TRUE(bar.WriteProperties(bag));
        ASSERT_TRUE(bag.flush());
    }
    ProgressBar loaded;
    loaded.ReadProperties(FilePropertyBag(file, QStringLiteral("pScan")));
    EXPECT_EQ(loaded.Theme(), U_Themes::IceOrange);
}
