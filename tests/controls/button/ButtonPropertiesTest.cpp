// Button properties: new-instance values, the style and theme presets, and the
// notice and repaint every write accessor gives.
#include "controls/button/Button.h"
#include "tests/controls/button/ButtonTestSupport.h"

#include <gtest/gtest.h>

using namespace buttontest;

namespace {

// The value every back colour holds on a new instance, and the face colour several style presets
// write back.
constexpr OvColor Face = 0x8000000F;

} // namespace

TEST(ButtonProperties, NewInstanceValues)
{
    QWidget host;
    host.setFont(QFont(QStringLiteral("Courier"), 13));
    Button button(&host, QStringLiteral("Button1"));
    EXPECT_EQ(button.size(), QSize(80, 33));
    EXPECT_EQ(button.ButtonStyle(), EnumButtonStyle::Visual);
    EXPECT_EQ(button.ButtonStyleColors(), EnumButtonStyleColors::SingleColor);
    EXPECT_EQ(button.ButtonShape(), EnumButtonShape::Rectangle);
    EXPECT_EQ(button.CaptionAlignment(), EnumCaptionAlignment::CenterCaption);
    EXPECT_EQ(button.PictureAlignment(), EnumPictureAlignment::CenterPicture);
    EXPECT_EQ(button.ButtonTheme(), EnumButtonTheme::NoTheme);
    EXPECT_EQ(button.BackColor(), Face);
    EXPECT_EQ(button.BackColorPressed(), Face);
    EXPECT_EQ(button.BackColorHover(), Face);
    EXPECT_EQ(button.ButtonType(), EnumButtonType::Button);
    EXPECT_EQ(button.CaptionStyle(), EnumCaptionStyle::Normal);
    EXPECT_EQ(button.CaptionEffect(), EnumCaptionEffect::Default);
    EXPECT_EQ(button.DropDown(), EnumDropDown::None);
    EXPECT_EQ(button.ForeColor(), 0u);
    EXPECT_EQ(button.ForeColorPressed(), 255u);
    EXPECT_EQ(button.ForeColorHover(), 16711680u);
    EXPECT_EQ(button.EffectColor(), 16777215u);
    EXPECT_EQ(button.Caption(), QStringLiteral("Button1"));
    EXPECT_TRUE(button.FocusRect());
    EXPECT_FALSE(button.Value());
    EXPECT_FALSE(button.HandPointer());
    EXPECT_TRUE(button.Picture().isNull());
    EXPECT_FALSE(button.PictureGray());
    EXPECT_TRUE(button.Enabled());
    // The font is the container's with its name changed; the size stays.
    EXPECT_EQ(button.Font().family(), QStringLiteral("Tahoma"));
    EXPECT_EQ(button.Font().pointSize(), 13);
    // The first repaint already wrote the Visual style's border colours.
    EXPECT_EQ(button.BorderColor(), 0x80000015u);
    EXPECT_EQ(button.BorderColorHover(), 0x80000015u);
    EXPECT_EQ(button.BorderColorPressed(), 0x80000014u);
}

// Each row sets a style on a button whose three back colours hold Mark and whose fill holds
// fillBefore, then reads what the preset left. Styles 4 and 6 also change the fill unless it is
// Transparent: style 4 turns TubeCenter_V into SingleColor, and style 6 turns SingleColor into
// Gradient_V.
TEST(ButtonProperties, StylePresetsSetTheFaceColoursAndSomeFills)
{
    struct Case {
        std::int32_t style;
        EnumButtonStyleColors fillBefore;
        OvColor back, pressed, hover;
        EnumButtonStyleColors fillAfter;
    };
    constexpr OvColor Desktop = 0x80000001;
    constexpr OvColor Mark = 0x123456;
    using F = EnumButtonStyleColors;
    const Case cases[] = {
        { 1, F::TubeCenter_V, Face, Face, Face, F::TubeCenter_V },
        { 2, F::TubeCenter_V, Face, Face, Face, F::TubeCenter_V },
        { 3, F::TubeCenter_V, Face, Face, Face, F::TubeCenter_V },
        { 4, F::TubeCenter_V, Face, 10066329, Face, F::SingleColor },
        { 4, F::Transparent, Face, 10066329, Face, F::Transparent },
        { 5, F::TubeCenter_V, Face, 11504768, 11969951, F::TubeCenter_V },
        { 6, F::SingleColor, 13819613, 16777215, 16777215, F::Gradient_V },
        { 6, F::Transparent, 13819613, 16777215, 16777215, F::Transparent },
        { 7, F::TubeCenter_V, 14211288, 15715986, 16243621, F::TubeCenter_V },
        { 8, F::TubeCenter_V, Desktop, Desktop, Desktop, F::TubeCenter_V },
        // Custom and values outside the enumeration change no colour.
        { 0, F::TubeCenter_V, Mark, Mark, Mark, F::TubeCenter_V },
        { 9, F::TubeCenter_V, Mark, Mark, Mark, F::TubeCenter_V },
        { -1, F::TubeCenter_V, Mark, Mark, Mark, F::TubeCenter_V },
    };
    for (const auto& c : cases) {
        Button button;
        button.setButtonStyleColors(c.fillBefore);
        button.setBackColor(Mark);
        button.setBackColorPressed(Mark);
        button.setBackColorHover(Mark);
        // The spy starts after the Mark setup, so the single notice counted comes from
        // setButtonStyle. The colours and the fill a preset rewrites send no notices of their own.
        QSignalSpy notices(&button, &Button::propertyChanged);
        button.setButtonStyle(EnumButtonStyle { c.style });
        EXPECT_EQ(button.ButtonStyle(), EnumButtonStyle { c.style });
        EXPECT_EQ(button.BackColor(), c.back) << "style " << c.style;
        EXPECT_EQ(button.BackColorPressed(), c.pressed) << "style " << c.style;
        EXPECT_EQ(button.BackColorHover(), c.hover) << "style " << c.style;
        EXPECT_EQ(button.ButtonStyleColors(), c.fillAfter) << "style " << c.style;
        ASSERT_EQ(notices.count(), 1);
        EXPECT_EQ(notices.at(0).at(0).toString(), QStringLiteral("ButtonStyle"));
    }
}

// Themes 1 to 5 give all three borders the back colour. Themes 6, 7 and 8 give them 255, 65280 and
// 16711680 instead, and 0 and 9 leave all six Mark values alone.
TEST(ButtonProperties, ThemePresetsSetFaceAndAllThreeBorderColours)
{
    struct Case {
        std::int32_t theme;
        OvColor back, pressed, hover, border;
    };
    constexpr OvColor Mark = 0x123456;
    const Case cases[] = {
        { 1, 15840154, 16443101, 16644084, 15840154 },
        { 2, 4043938, 12117984, 14677234, 4043938 },
        { 3, 11903133, 15525862, 16250356, 11903133 },
        { 4, 11256514, 15134190, 15923448, 11256514 },
        { 5, 181749, 11530238, 14875135, 181749 },
        { 6, 2504331, 4349166, 4678655, 255 },
        { 7, 5737262, 8441155, 10485588, 65280 },
        { 8, 9125927, 13459258, 16741960, 16711680 },
        { 0, Mark, Mark, Mark, Mark },
        { 9, Mark, Mark, Mark, Mark },
    };
    for (const auto& c : cases) {
        Button button;
        // Custom keeps the painter from rewriting the borders, so the theme's stay visible.
        button.setButtonStyle(EnumButtonStyle::Custom);
        // The six setters share one signature, so pointers to them can be walked as a list, each
        // one called with Mark.
        for (auto set : { &Button::setBackColor, &Button::setBackColorPressed, &Button::setBackColorHover,
                 &Button::setBorderColor, &Button::setBorderColorPressed, &Button::setBorderColorHover })
            (button.*set)(Mark);
        button.setButtonTheme(EnumButtonTheme { c.theme });
        EXPECT_EQ(button.BackColor(), c.back) << "theme " << c.theme;
        EXPECT_EQ(button.BackColorPressed(), c.pressed) << "theme " << c.theme;
        EXPECT_EQ(button.BackColorHover(), c.hover) << "theme " << c.theme;
        EXPECT_EQ(button.BorderColor(), c.border) << "theme " << c.theme;
        EXPECT_EQ(button.BorderColorPressed(), c.border) << "theme " << c.theme;
        EXPECT_EQ(button.BorderColorHover(), c.border) << "theme " << c.theme;
        // No theme in the table moves the style away from Custom.
        EXPECT_EQ(button.ButtonStyle(), EnumButtonStyle::Custom);
    }
}

// Flat, not Custom: the theme's face colour 2504331, the same as theme 6 in the table above,
// stays. The painter rewrites the borders to the style's own values rather than the theme's 255.
TEST(ButtonProperties, AStyledButtonKeepsOnlyTheThemesFaceColours)
{
    Button button;
    button.setButtonStyle(EnumButtonStyle::Flat);
    button.setButtonTheme(EnumButtonTheme::RedColor);
    EXPECT_EQ(button.BackColor(), 2504331u);
    EXPECT_EQ(button.BorderColor(), 0x80000015u);
    EXPECT_EQ(button.BorderColorPressed(), 0x80000014u);
}

TEST(ButtonProperties, EveryWriteAccessorSendsItsNoticeThenRepaints)
{
    Button button;
    // The button is shown at 60 x 30, so a painted image exists whose centre (30, 15) can be read
    // at each notice.
    ShowAt(button, 60, 30);
    QStringList order;
    // The handler records the property name followed by the centre pixel in hex, or the name alone
    // while nothing has been painted yet.
    QObject::connect(&button, &Button::propertyChanged, [&](const QString& name) {
        // At the notice the new value is stored but not yet painted.
        order << name + (button.image().isNull() ? "" : QString::number(PixelAt(button, 30, 15), 16));
    });
    button.setButtonStyle(EnumButtonStyle::Custom);
    button.setBackColor(0x0000FF);
    ASSERT_EQ(order.size(), 2);
    // At the BackColor notice the centre still shows 0xC8D0D4 from the earlier paint. Only after
    // the setter returns does it show 0x0000FF, so the notice comes before the repaint.
    EXPECT_EQ(order[1], QStringLiteral("BackColor") + QString::number(0xC8D0D4, 16));
    EXPECT_EQ(PixelAt(button, 30, 15), 0x0000FFu);

    struct Assignment {
        const char* name;
        std::function<void(Button&)> assign;
    };
    // NoTheme is already the theme of a new instance and nothing here changed it, yet that call
    // must also send exactly one notice. A notice therefore does not wait for the value to change.
    const Assignment assignments[] = {
        { "ButtonShape", [](Button& b) { b.setButtonShape(EnumButtonShape { 12 }); } },
        { "ButtonStyleColors", [](Button& b) { b.setButtonStyleColors(EnumButtonStyleColors::Gradient_H); } },
        { "ButtonTheme", [](Button& b) { b.setButtonTheme(EnumButtonTheme::NoTheme); } },
        { "ButtonType", [](Button& b) { b.setButtonType(EnumButtonType::CheckBox); } },
        { "CaptionAlignment", [](Button& b) { b.setCaptionAlignment(EnumCaptionAlignment::TopCaption); } },
        { "CaptionEffect", [](Button& b) { b.setCaptionEffect(EnumCaptionEffect::Raised); } },
        { "CaptionStyle", [](Button& b) { b.setCaptionStyle(EnumCaptionStyle::VerticalFill); } },
        { "DropDown", [](Button& b) { b.setDropDown(EnumDropDown::LeftDropDown); } },
        { "PictureAlignment", [](Button& b) { b.setPictureAlignment(EnumPictureAlignment::TopPicture); } },
        { "BackColorPressed", [](Button& b) { b.setBackColorPressed(1); } },
        { "BackColorHover", [](Button& b) { b.setBackColorHover(1); } },
        { "BorderColor", [](Button& b) { b.setBorderColor(1); } },
        { "BorderColorPressed", [](Button& b) { b.setBorderColorPressed(1); } },
        { "BorderColorHover", [](Button& b) { b.setBorderColorHover(1); } },
        { "ForeColor", [](Button& b) { b.setForeColor(1); } },
        { "ForeColorPressed", [](Button& b) { b.setForeColorPressed(1); } },
        { "ForeColorHover", [](Button& b) { b.setForeColorHover(1); } },
        { "EffectColor", [](Button& b) { b.setEffectColor(1); } },
        { "Caption", [](Button& b) { b.setCaption(QStringLiteral("Go")); } },
        { "FocusRect", [](Button& b) { b.setFocusRect(false); } },
        { "Value", [](Button& b) { b.setValue(true); } },
        { "HandPointer", [](Button& b) { b.setHandPointer(true); } },
        { "Picture", [](Button& b) { b.setPicture(QImage(4, 4, QImage::Format_RGB32)); } },
        { "PictureGray", [](Button& b) { b.setPictureGray(true); } },
        { "Enabled", [](Button& b) { b.setEnabled(false); } },
        { "Font", [](Button& b) { b.setFont(QFont(QStringLiteral("Arial"))); } },
        { "MousePointer", [](Button& b) { b.setMousePointer(11); } },
        { "MouseIcon", [](Button& b) { b.setMouseIcon(QImage(4, 4, QImage::Format_RGB32)); } },
    };
    for (const auto& a : assignments) {
        QSignalSpy notices(&button, &Button::propertyChanged);
        a.assign(button);
        ASSERT_EQ(notices.count(), 1) << a.name;
        EXPECT_EQ(notices.at(0).at(0).toString(), QLatin1String(a.name));
    }
    // Pointer 11 shows as Qt's wait cursor, and it still does after the later setMouseIcon call.
    EXPECT_EQ(button.MousePointer(), 11);
    EXPECT_EQ(button.cursor().shape(), Qt::WaitCursor);
}

// Each button gets its own native window id. It is non-zero, maps back to that button through
// QWidget::find, stays the same on every call and differs from its sibling's.
TEST(ButtonProperties, HwndIsTheControlsOwnNativeWindow)
{
    QWidget host;
    Button first(&host, QStringLiteral("Button1"));
    Button second(&host, QStringLiteral("Button2"));
    const WId id = first.hwnd();
    EXPECT_NE(id, WId {});
    EXPECT_EQ(QWidget::find(id), &first);
    EXPECT_EQ(first.hwnd(), id);
    EXPECT_NE(second.hwnd(), id);
    EXPECT_EQ(QWidget::find(second.hwnd()), &second);
}
