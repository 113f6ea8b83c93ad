// The progress bar as a screen reader follows it: role, name, value and shown text, and
// the changes it is told of.
#include "controls/progressbar/ProgressBar.h"

#include <QAccessible>
#include <QAccessibleValueInterface>
#include <QGuiApplication>
#include <QLabel>
#include <QTest>
#include <QWidget>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

namespace {

QAccessibleInterface& Accessible(ProgressBar& bar)
{
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(&bar);
    EXPECT_NE(face, nullptr);
    return *face;
}

// The changes told to assistive technology about one object while the recorder lives.
class ToldChanges {
public:
    explicit ToldChanges(const QObject& watched)
    {
        s_watched = &watched;
        s_told.clear();
        m_previous = QAccessible::installUpdateHandler(&ToldChanges::record);
    }
    ~ToldChanges()
    {
        QAccessible::installUpdateHandler(m_previous);
        s_watched = nullptr;
    }
    ToldChanges(const ToldChanges&) = delete;
    ToldChanges& operator=(const ToldChanges&) = delete;

    // "value 30" for a value change, "description" for a new shown text.
    std::vector<std::string> take()
    {
        std::vector<std::string> told;
        told.swap(s_told);
        return told;
    }

private:
    static void record(QAccessibleEvent* event)
    {
        if (event->object() != s_watched)
            return;
        if (event->type() == QAccessible::ValueChanged) {
            const auto* change = static_cast<QAccessibleValueChangeEvent*>(event);
            s_told.push_back("value " + change->value().toString().toStdString());
        } else if (event->type() == QAccessible::DescriptionChanged) {
            s_told.push_back("description");
        }
    }

    static inline const QObject* s_watched = nullptr;
    static inline std::vector<std::string> s_told;
    QAccessible::UpdateHandler m_previous = nullptr;
};

} // namespace

TEST(ProgressBarAccessible, IsAProgressBarWithItsValueBetweenMinAndMax)
{
    ProgressBar bar;
    bar.setMax(200);
    bar.setMin(20);
    bar.setValue(70);
    QAccessibleInterface& face = Accessible(bar);
    EXPECT_EQ(face.role(), QAccessible::ProgressBar);
    EXPECT_EQ(face.text(QAccessible::Name), QStringLiteral("Progress"));
    EXPECT_TRUE(face.state().readOnly);
    QAccessibleValueInterface* value = face.valueInterface();
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(value->currentValue().toInt(), 70);
    EXPECT_EQ(value->minimumValue().toInt(), 20);
    EXPECT_EQ(value->maximumValue().toInt(), 200);

    // Nobody moves the bar from outside.
    value->setCurrentValue(150);
    EXPECT_EQ(bar.Value(), 70);
    // The bar's own clamps stand in what a screen reader reads.
    bar.setValue(500);
    EXPECT_EQ(value->currentValue().toInt(), 200);
}

TEST(ProgressBarAccessible, IsNamedByTheLabelItsContainerGivesIt)
{
    QWidget page;
    auto* caption = new QLabel(QStringLiteral("Download"), &page);
    auto* bar = new ProgressBar(&page);
    EXPECT_EQ(Accessible(*bar).text(QAccessible::Name), QStringLiteral("Progress"));
    caption->setBuddy(bar);
    EXPECT_EQ(Accessible(*bar).text(QAccessible::Name), QStringLiteral("Download"));
    bar->setAccessibleName(QStringLiteral("Scan progress"));
    EXPECT_EQ(Accessible(*bar).text(QAccessible::Name), QStringLiteral("Scan progress"));
}

// The text a screen reader reads is the one the bar shows, by each text style.
TEST(ProgressBarAccessible, ReadsTheTextTheBarShows)
{
    const struct {
        U_TextStyles style;
        const char* shown;
    } cases[] = {
        { U_TextStyles::PBValue, "25" },
        { U_TextStyles::PBPercentage, "50%" },
        { U_TextStyles::CustomText, "Busy" },
        { U_TextStyles::PBNoneText, "" },
    };
    ProgressBar bar;
    bar.setMax(50);
    bar.setValue(25);
    bar.setText(QStringLiteral("Busy"));
    QAccessibleInterface& face = Accessible(bar);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        bar.setTextStyle(c.style);
        EXPECT_EQ(face.text(QAccessible::Value).toStdString(), c.shown);
        EXPECT_EQ(face.text(QAccessible::Description).toStdString(), c.shown);
    }
}

// Each new value, and each new shown text, is told once; a property that changes
// neither tells nothing.
TEST(ProgressBarAccessible, TellsEachNewValueAndShownTextOnce)
{
    // Qt tells changes only while a screen reader listens: on an accessibility bus.
    if (QGuiApplication::platformName() == QLatin1String("offscreen"))
        GTEST_SKIP() << "no accessibility bus on the offscreen platform";
    ASSERT_TRUE(QTest::qWaitFor([] { return QAccessible::isActive(); }, 10000));
    ProgressBar bar;
    bar.setTextStyle(U_TextStyles::CustomText);
    bar.setText(QStringLiteral("0%"));
    bar.setValue(0);
    Accessible(bar);
    ToldChanges told(bar);
    const struct {
        const char* step;
        std::function<void()> act;
        std::vector<std::string> told;
    } steps[] = {
        { "a new value", [&] { bar.setValue(30); }, { "value 30" } },
        { "the same value again", [&] { bar.setValue(30); }, {} },
        { "a new text", [&] { bar.setText(QStringLiteral("30%")); }, { "description" } },
        { "a new colour", [&] { bar.setTextForeColor(0xFF); }, {} },
        { "a Max that cuts the value", [&] { bar.setMax(20); }, { "value 20" } },
        { "percentages, whose text follows the value",
            [&] {
                bar.setTextStyle(U_TextStyles::PBPercentage);
                bar.setValue(10);
            },
            { "description", "value 10", "description" } },
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.step);
        s.act();
        EXPECT_EQ(told.take(), s.told);
    }
}
