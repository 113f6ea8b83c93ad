// Progress bar properties: new-instance values, the range clamps and the order of
// the change notices.
#include "controls/progressbar/ProgressBar.h"

#include <QMetaProperty>
#include <gtest/gtest.h>

// Values a freshly constructed bar holds, including its 295 x 20 size; several differ from the
// read defaults that an empty bag loads.
TEST(ProgressBarProperties, NewInstanceValues)
{
    ProgressBar bar;
    EXPECT_EQ(bar.Max(), 100);
    EXPECT_EQ(bar.Min(), 0);
    EXPECT_EQ(bar.Value(), 50);
    EXPECT_EQ(bar.RoundedValue(), 5);
    EXPECT_TRUE(bar.Enabled());
    EXPECT_EQ(bar.Theme(), U_Themes::IceOrange);
    EXPECT_EQ(bar.TextForeColor(), 0u);
    EXPECT_EQ(bar.Text(), QStringLiteral("Vorel ProgressBar"));
    EXPECT_EQ(bar.TextAlignment(), U_TextAlignments::CenterMiddle);
    EXPECT_EQ(bar.TextEffect(), U_TextEffects::Shadow);
    EXPECT_EQ(bar.TextEffectColor(), 0xFFFFFFu);
    EXPECT_EQ(bar.TextStyle(), U_TextStyles::CustomText);
    EXPECT_EQ(bar.Orientations(), U_OrientationsS::Horizontal);
    EXPECT_EQ(bar.PBSCustomeColor1(), 0u);
    EXPECT_EQ(bar.PBSCustomeColor2(), 0u);
    EXPECT_EQ(bar.size(), QSize(295, 20));
}

TEST(ProgressBarProperties, RangeClamps)
{
    enum class Set { Max, Min, Value };
    struct Case {
        const char* what;
        std::int32_t startMin, startMax, startValue;
        Set property;
        std::int32_t given;
        std::int32_t min, max, value;
    };
    // Each case gives the start range, the property set, the value given, and the Min, Max and
    // Value expected after the clamps; for example, with Min 10, Max 5 becomes Min + 1 = 11 and
    // pulls Value 50 down to 11.
    const Case cases[] = {
        { "Max 0 becomes 1", 0, 100, 50, Set::Max, 0, 0, 1, 1 },
        { "negative Max becomes 1", 0, 100, 50, Set::Max, -7, 0, 1, 1 },
        { "Max not above Min becomes Min + 1", 10, 100, 50, Set::Max, 5, 10, 11, 11 },
        { "Max below Value lowers Value", 0, 100, 80, Set::Max, 60, 0, 60, 60 },
        { "Min at or above Max becomes Max - 1", 0, 100, 50, Set::Min, 200, 99, 100, 99 },
        { "negative Min becomes 0", 0, 100, 50, Set::Min, -5, 0, 100, 50 },
        { "Min 1 with Max 1 becomes 0", 0, 1, 1, Set::Min, 1, 0, 1, 1 },
        { "Min above Value raises Value", 0, 100, 20, Set::Min, 30, 30, 100, 30 },
        { "Value above Max becomes Max", 0, 100, 50, Set::Value, 1000, 0, 100, 100 },
        { "Value below Min becomes Min", 0, 100, 50, Set::Value, -1, 0, 100, 0 },
        { "Value below a raised Min", 10, 100, 50, Set::Value, 3, 10, 100, 10 },
        { "Value at the far end of 32 bits", 0, 2147483647, 0, Set::Value, 2147483647, 0, 2147483647, 2147483647 },
    };
    for (const auto& c : cases) {
        // A fresh bar for each case keeps one case's clamps from carrying into the next.
        ProgressBar bar;
        // Max is set before Min and Value, so the start Min and Value are checked against the
        // start Max rather than the default 100; with Max at 2147483647, Value can sit at the top
        // of the 32-bit range.
        bar.setMax(c.startMax);
        bar.setMin(c.startMin);
        bar.setValue(c.startValue);
        switch (c.property) {
        case Set::Max:
            bar.setMax(c.given);
            break;
        case Set::Min:
            bar.setMin(c.given);
            break;
        case Set::Value:
            bar.setValue(c.given);
            break;
        }
        EXPECT_EQ(bar.Min(), c.min) << c.what;
        EXPECT_EQ(bar.Max(), c.max) << c.what;
        EXPECT_EQ(bar.Value(), c.value) << c.what;
    }
}

TEST(ProgressBarProperties, EnumeratedPropertiesStoreAnyNumber)
{
    ProgressBar bar;
    // 42 and -3 match no named enumerator, yet the setters store them unchanged.
    bar.setTheme(U_Themes { 42 });
    bar.setTextEffect(U_TextEffects { -3 });
    EXPECT_EQ(static_cast<int>(bar.Theme()), 42);
    EXPECT_EQ(static_cast<int>(bar.TextEffect()), -3);
}

TEST(ProgressBarProperties, LoweringMaxBelowValueNotifiesValueBeforeMax)
{
    ProgressBar bar;
    bar.setValue(80);
    QStringList heard;
    QObject::connect(&bar, &ProgressBar::propertyChanged, [&heard](const QString& name) { heard << name; });
    // Lowering Max to 60 first clamps Value from 80 to 60, and that notice comes out before Max's
    // own.
    bar.setMax(60);
    EXPECT_EQ(heard, QStringList({ "Value", "Max" }));
}

TEST(ProgressBarProperties, EnabledAlsoDisablesTheWidget)
{
    ProgressBar bar;
    // The Enabled property also drives QWidget's enabled state.
    bar.setEnabled(false);
    EXPECT_FALSE(bar.Enabled());
    EXPECT_FALSE(bar.isEnabled());
}

TEST(ProgressBarProperties, APropertyBrowserListsEveryPropertyWithItsDescription)
{
    const std::vector<std::pair<QString, QString>> expected = {
        { "Value", "Progressbar Value." },
        { "Max", "Progressbar Max Value." },
        { "Min", "Progressbar Min Value." },
        { "RoundedValue", "" },
        { "Enabled", "Progressbar Enabled/Disabled." },
        { "Theme", "Progressbar Styles." },
        { "TextStyle", "Progressbar Text Style." },
        { "Orientations", "" },
        { "TextAlignment", "Progressbar Text Alignment." },
        { "Text", "Progressbar Text." },
        { "TextEffectColor", "Progressbar Text Effect Color." },
        { "TextEffect", "Progressbar Text Effect." },
        { "TextForeColor", "Progressbar Text Color." },
        { "TextFont", "Progressbar Text Font." },
        { "PBSCustomeColor1", "Progressbar Style Custome Color 1." },
        { "PBSCustomeColor2", "Progressbar Style Custome Color 2." },
    };
    // Walks only the properties ProgressBar itself declares, starting at propertyOffset, and pairs
    // each with class info keyed by the same name; RoundedValue and Orientations have none, hence
    // 14 descriptions for 16 properties.
    const QMetaObject& meta = ProgressBar::staticMetaObject;
    std::vector<std::pair<QString, QString>> listed;
    for (int i = meta.propertyOffset(); i < meta.propertyCount(); ++i) {
        const char* name = meta.property(i).name();
        const int info = meta.indexOfClassInfo(name);
        listed.emplace_back(name, info < 0 ? QString() : QString::fromLatin1(meta.classInfo(info).value()));
    }
    EXPECT_EQ(listed, expected);
    EXPECT_EQ(meta.classInfoCount() - meta.classInfoOffset(), 14);
}

TEST(ProgressBarProperties, ABrowsersAssignmentGoesThroughTheClamps)
{
    ProgressBar bar;
    QStringList heard;
    QObject::connect(&bar, &ProgressBar::propertyChanged, [&heard](const QString& name) { heard << name; });
    // setProperty goes through the same setters as direct calls: Max 0 becomes 1, Value 50 follows
    // it down to 1, and a Theme of 42 is stored as given; the notices come in the order Value,
    // Max, Theme.
    EXPECT_TRUE(bar.setProperty("Max", 0));
    EXPECT_TRUE(bar.setProperty("Theme", QVariant::fromValue(U_Themes { 42 })));
    EXPECT_EQ(bar.Max(), 1);
    EXPECT_EQ(bar.Value(), 1);
    EXPECT_EQ(bar.property("Value").value<std::int32_t>(), 1);
    EXPECT_EQ(static_cast<int>(bar.Theme()), 42);
    EXPECT_EQ(heard, QStringList({ "Value", "Max", "Theme" }));
}
