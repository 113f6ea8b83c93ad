// Button persistence: keys and their defaults, the load order and what loading does
// not do (notices, presets), refusal of stored values that do not fit, through the
// in-memory and the file property bag.
#include "controls/button/Button.h"
#include "controls/common/FilePropertyBag.h"
#include "controls/common/MemoryPropertyBag.h"
#include "tests/controls/button/ButtonTestSupport.h"
#include "tests/support/TempFolder.h"

#include <QBuffer>
#include <gtest/gtest.h>

using namespace buttontest;

namespace {

// Builds a solid-colour RGB32 image. Loaded pictures are told apart by size, so Customise gives
// the picture 7 x 5 and the mouse icon 3 x 3.
QImage Picture(int width, int height, QColor colour)
{
    QImage picture(width, height, QImage::Format_RGB32);
    picture.fill(colour);
    return picture;
}

// Encodes an image as PNG into a byte array through a write-only QBuffer. The result is the raw
// bytes a Picture entry holds, fed straight into a bag by the image-bytes test.
QByteArray Png(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Moves the checked properties away from their new-instance values, so a lost value or a reset
// shows up. BackColor is the exception: it is set to the value a new instance already has, so its
// round trip rests on the default rather than on a stored entry.
void Customise(Button& button)
{
    button.setButtonShape(EnumButtonShape { 7 });
    button.setButtonStyle(EnumButtonStyle::Custom);
    button.setButtonStyleColors(EnumButtonStyleColors::TubeCenter_H);
    // The theme comes after Custom and before the colour setters. A theme preset rewrites the face
    // and border colours, so only colours written after it are sure to stay, and Custom keeps the
    // painter from rewriting the borders.
    button.setButtonTheme(EnumButtonTheme::BlueColor);
    button.setButtonType(EnumButtonType::CheckBox);
    button.setCaptionAlignment(EnumCaptionAlignment::RightCaption);
    button.setCaptionEffect(EnumCaptionEffect::Outline);
    button.setCaptionStyle(EnumCaptionStyle::VerticalFill);
    button.setDropDown(EnumDropDown::RightDropDown);
    button.setPictureAlignment(EnumPictureAlignment { -1 });
    button.setBackColor(0x8000000F);
    button.setBorderColorHover(0x80000001);
    button.setForeColor(0x112233);
    button.setForeColorPressed(0x445566);
    button.setForeColorHover(0x778899);
    button.setEffectColor(0xAABBCC);
    // The caption mixes quotes, an equals sign and a percent sign, which the file bag must give
    // back unchanged.
    button.setCaption(QStringLiteral("Kill \"Process\" = 100%"));
    button.setFocusRect(false);
    button.setValue(true);
    button.setHandPointer(true);
    button.setPicture(Picture(7, 5, Qt::red));
    button.setPictureGray(true);
    button.setEnabled(false);
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(8.25);
    font.setBold(true);
    button.setFont(font);
    button.setMouseIcon(Picture(3, 3, Qt::blue));
    button.setMousePointer(99);
}

// Compares every property through its getter. Pictures and mouse icons are converted to RGB32
// first, so an image that comes back decoded in another pixel format still compares by its pixels.
void ExpectSameProperties(const Button& a, const Button& b)
{
    EXPECT_EQ(a.ButtonShape(), b.ButtonShape());
    EXPECT_EQ(a.ButtonStyle(), b.ButtonStyle());
    EXPECT_EQ(a.ButtonStyleColors(), b.ButtonStyleColors());
    EXPECT_EQ(a.ButtonTheme(), b.ButtonTheme());
    EXPECT_EQ(a.ButtonType(), b.ButtonType());
    EXPECT_EQ(a.CaptionAlignment(), b.CaptionAlignment());
    EXPECT_EQ(a.CaptionEffect(), b.CaptionEffect());
    EXPECT_EQ(a.CaptionStyle(), b.CaptionStyle());
    EXPECT_EQ(a.DropDown(), b.DropDown());
    EXPECT_EQ(a.PictureAlignment(), b.PictureAlignment());
    EXPECT_EQ(a.BackColor(), b.BackColor());
    EXPECT_EQ(a.BackColorPressed(), b.BackColorPressed());
    EXPECT_EQ(a.BackColorHover(), b.BackColorHover());
    EXPECT_EQ(a.BorderColor(), b.BorderColor());
    EXPECT_EQ(a.BorderColorPressed(), b.BorderColorPressed());
    EXPECT_EQ(a.BorderColorHover(), b.BorderColorHover());
    EXPECT_EQ(a.ForeColor(), b.ForeColor());
    EXPECT_EQ(a.ForeColorPressed(), b.ForeColorPressed());
    EXPECT_EQ(a.ForeColorHover(), b.ForeColorHover());
    EXPECT_EQ(a.EffectColor(), b.EffectColor());
    EXPECT_EQ(a.Caption(), b.Caption());
    EXPECT_EQ(a.FocusRect(), b.FocusRect());
    EXPECT_EQ(a.Value(), b.Value());
    EXPECT_EQ(a.HandPointer(), b.HandPointer());
    EXPECT_EQ(a.Picture().convertToFormat(QImage::Format_RGB32), b.Picture().convertToFormat(QImage::Format_RGB32));
    EXPECT_EQ(a.PictureGray(), b.PictureGray());
    EXPECT_EQ(a.Enabled(), b.Enabled());
    EXPECT_EQ(a.Font(), b.Font());
    EXPECT_EQ(a.MouseIcon().convertToFormat(QImage::Format_RGB32), b.MouseIcon().convertToFormat(QImage::Format_RGB32));
    EXPECT_EQ(a.MousePointer(), b.MousePointer());
}

} // namespace

TEST(ButtonPersistence, RoundTripThroughMemoryAndFile)
{
    Button saved;
    Customise(saved);

    MemoryPropertyBag memory;
    ASSERT_TRUE(saved.WriteProperties(memory));
    Button fromMemory;
    fromMemory.ReadProperties(memory);
    ExpectSameProperties(saved, fromMemory);

    ovtest::TempFolder folder;
    const QString file = QString::fromStdString((folder.path() / "form.frx").string());
    {
        // The writing bag lives in its own block and is flushed there. It is gone before a second
        // bag, opened under the same section name, reads the file back.
        FilePropertyBag bag(file, QStringLiteral("Button1"));
        ASSERT_TRUE(saved.WriteProperties(bag));
        ASSERT_TRUE(bag.flush());
    }
    FilePropertyBag reread(file, QStringLiteral("Button1"));
    Button fromFile;
    fromFile.ReadProperties(reread);
    ExpectSameProperties(saved, fromFile);
}

TEST(ButtonPersistence, KeysEqualToTheirDefaultsAreNotStored)
{
    // A new instance differs from the defaults in its caption (the display name), its
    // font's name, and the border colours its first repaint wrote for the Visual style.
    Button button(nullptr, QStringLiteral("Command1"));
    MemoryPropertyBag bag;
    ASSERT_TRUE(button.WriteProperties(bag));
    EXPECT_EQ(bag.entries().keys(),
        (QStringList { "BorderColor", "BorderColorHover", "BorderColorPressed", "Caption", "Font" }));
    // The stored caption is the display name. The default it is measured against is the class's
    // own name, Button, as the missing-keys test shows, so the caption is always written for a
    // named instance.
    EXPECT_EQ(bag.entries().value(QStringLiteral("Caption")).toString(), QStringLiteral("Command1"));

    // Saved over an older save, a value back at its default leaves no entry behind.
    button.setForeColorPressed(0x00FF00);
    ASSERT_TRUE(button.WriteProperties(bag));
    EXPECT_TRUE(bag.entries().contains(QStringLiteral("ForeColorPressed")));
    // 255 is the ForeColorPressed default, as the missing-keys test shows, so this second save
    // into the same bag must delete the entry the first save left.
    button.setForeColorPressed(255);
    ASSERT_TRUE(button.WriteProperties(bag));
    EXPECT_FALSE(bag.entries().contains(QStringLiteral("ForeColorPressed")));
}

// Customise runs first so that each checked property sits away from its default, and the empty bag
// has to put every one of them back.
TEST(ButtonPersistence, MissingKeysLoadTheirDefaults)
{
    QWidget host;
    // With no stored Font the button takes the container's font exactly as it is, whereas a new
    // instance swaps the family for Tahoma.
    host.setFont(QFont(QStringLiteral("Courier"), 11));
    Button button(&host, QStringLiteral("Command1"));
    Customise(button);
    button.ReadProperties(MemoryPropertyBag());
    EXPECT_EQ(button.ButtonShape(), EnumButtonShape::Rectangle);
    EXPECT_EQ(button.ButtonStyle(), EnumButtonStyle::Visual);
    EXPECT_EQ(button.ButtonStyleColors(), EnumButtonStyleColors::SingleColor);
    EXPECT_EQ(button.CaptionAlignment(), EnumCaptionAlignment::CenterCaption);
    EXPECT_EQ(button.PictureAlignment(), EnumPictureAlignment::CenterPicture);
    EXPECT_EQ(button.BackColor(), 0x8000000Fu);
    EXPECT_EQ(button.ForeColorPressed(), 255u);
    EXPECT_EQ(button.ForeColorHover(), 16711680u);
    EXPECT_EQ(button.EffectColor(), 16777215u);
    // Without a stored caption the class's own name shows, not the display name.
    EXPECT_EQ(button.Caption(), QStringLiteral("Button"));
    EXPECT_TRUE(button.FocusRect());
    EXPECT_FALSE(button.Value());
    EXPECT_TRUE(button.Picture().isNull());
    EXPECT_TRUE(button.Enabled());
    EXPECT_EQ(button.Font(), host.font());
    EXPECT_TRUE(button.MouseIcon().isNull());
    EXPECT_EQ(button.MousePointer(), 0);
}

TEST(ButtonPersistence, LoadingRunsNoPresetAndSendsNoticesOnlyForFontAndMouseIcon)
{
    MemoryPropertyBag bag;
    // Theme 8 is BlueColor and style 0 is Custom. Had the theme preset run on load, BackColor
    // would read 9125927 and the borders 16711680; the stored 11903133 and 255 surviving shows it
    // did not, and Custom keeps the painter off the border.
    bag.setRawEntry(QStringLiteral("ButtonTheme"), 8);
    bag.setRawEntry(QStringLiteral("ButtonStyle"), 0);
    bag.setRawEntry(QStringLiteral("BackColor"), 11903133);
    bag.setRawEntry(QStringLiteral("BorderColor"), 255);
    Button button;
    QSignalSpy notices(&button, &Button::propertyChanged);
    button.ReadProperties(bag);
    EXPECT_EQ(button.ButtonTheme(), EnumButtonTheme::BlueColor);
    EXPECT_EQ(button.BackColor(), 11903133u);
    EXPECT_EQ(button.BorderColor(), 255u);
    ASSERT_EQ(notices.count(), 2);
    EXPECT_EQ(notices.at(0).at(0).toString(), QStringLiteral("Font"));
    EXPECT_EQ(notices.at(1).at(0).toString(), QStringLiteral("MouseIcon"));
    // The stored 11903133 is 0xB5A09D. Read low byte first, that is red 0x9D = 157, green 0xA0 =
    // 160 and blue 0xB5 = 181, which is the colour the face shows at this pixel.
    EXPECT_EQ(PixelAt(button, 40, 3), Rgb(157, 160, 181)); // 11903133 on the face
}

TEST(ButtonPersistence, AnEmptyCaptionSurvivesTheFile)
{
    Button saved(nullptr, QStringLiteral("Command1"));
    // A missing Caption loads as Button, so an empty caption has to be written as an entry of its
    // own and read back as empty rather than taken for a missing key.
    saved.setCaption(QString());
    ovtest::TempFolder folder;
    const QString file = QString::fromStdString((folder.path() / "form.frx").string());
    {
        FilePropertyBag bag(file, QStringLiteral("Command1"));
        ASSERT_TRUE(saved.WriteProperties(bag));
        ASSERT_TRUE(bag.flush());
    }
    Button loaded(nullptr, QStringLiteral("Command1"));
    loaded.ReadProperties(FilePropertyBag(file, QStringLiteral("Command1")));
    EXPECT_TRUE(loaded.Caption().isEmpty());
}

TEST(ButtonPersistence, BorderColoursAreSavedAsThePainterOverwroteThem)
{
    Button button;
    button.setButtonStyle(EnumButtonStyle::OverFlat);
    // Under OverFlat the painter overwrites BorderColor. Here the 0 just written reads back as
    // 255, the BackColor just set, and that overwritten value is the one saved.
    button.setBackColor(255);
    button.setBorderColor(0);
    EXPECT_EQ(button.BorderColor(), 255u);
    MemoryPropertyBag bag;
    ASSERT_TRUE(button.WriteProperties(bag));
    EXPECT_EQ(bag.entries().value(QStringLiteral("BorderColor")).toInt(), 255);
    // The entry is read with toInt, so the expected value goes through the same cast to int.
    EXPECT_EQ(bag.entries().value(QStringLiteral("BorderColorPressed")).toInt(), static_cast<int>(0x80000014));
}

TEST(ButtonPersistence, StoredValuesThatDoNotFitAreRefusedAndLoadingGoesOn)
{
    struct Case {
        const char* key;
        QVariant stored;
    };
    // Each stored value has the wrong type or does not fit: text for an enum or a flag, a number
    // beyond 32 bits, a double for a colour, a list for text, a number for image or font data,
    // bytes that are no whole image, and a pointer number the control refuses.
    const Case cases[] = {
        { "ButtonShape", QStringLiteral("round") },
        { "ButtonStyle", QVariant(qlonglong { 1 } << 33) },
        { "BackColor", QVariant(4294967295.0) },
        { "Caption", QVariant(QVariantList { 1, 2 }) },
        { "FocusRect", QStringLiteral("perhaps") },
        { "Picture", QVariant(QByteArray("\x89PNG not really", 16)) },
        { "Picture", QVariant(42) },
        { "Enabled", QStringLiteral("maybe") },
        { "Font", QVariant(17) },
        { "MouseIcon", QVariant(QByteArray("GIF89a")) },
        { "MousePointer", QVariant(40000) },
    };
    for (const auto& c : cases) {
        Button button;
        // `before` is customised the same way and its saved bag is the base. Every key but the
        // altered ones therefore loads the value the button already has, and any change must come
        // from the refused key.
        Customise(button);
        Button before;
        Customise(before);
        MemoryPropertyBag bag;
        ASSERT_TRUE(before.WriteProperties(bag));
        bag.setRawEntry(QLatin1String(c.key), c.stored);
        // The key after the refused one still loads.
        bag.setRawEntry(QStringLiteral("ButtonTheme"), 3);
        // In the MousePointer case the bad value stays in place, and MousePointer must keep the 99
        // from Customise. In every other case 5 is stored and must load.
        bag.setRawEntry(QStringLiteral("MousePointer"), c.key == std::string("MousePointer") ? c.stored : 5);
        // The theme is moved to NoTheme so the loaded 3, XPSilver, shows as a change. Loading runs
        // no preset, so this leaves the face colours that the BackColor comparison reads
        // untouched.
        button.setButtonTheme(EnumButtonTheme::NoTheme);
        button.ReadProperties(bag);
        EXPECT_EQ(button.ButtonTheme(), EnumButtonTheme::XPSilver) << c.key;
        // The refused property kept what it had.
        EXPECT_EQ(button.ButtonShape(), before.ButtonShape()) << c.key;
        EXPECT_EQ(button.ButtonStyle(), before.ButtonStyle()) << c.key;
        EXPECT_EQ(button.BackColor(), before.BackColor()) << c.key;
        EXPECT_EQ(button.Caption(), before.Caption()) << c.key;
        EXPECT_EQ(button.FocusRect(), before.FocusRect()) << c.key;
        // Pictures are checked by size: the 7 x 5 picture and the 3 x 3 mouse icon from Customise
        // must still be in place.
        EXPECT_EQ(button.Picture().size(), QSize(7, 5)) << c.key;
        EXPECT_EQ(button.Enabled(), before.Enabled()) << c.key;
        EXPECT_EQ(button.Font(), before.Font()) << c.key;
        EXPECT_EQ(button.MouseIcon().size(), QSize(3, 3)) << c.key;
        EXPECT_EQ(button.MousePointer(), c.key == std::string("MousePointer") ? 99 : 5) << c.key;
    }
}

TEST(ButtonPersistence, PicturesAreStoredAsImageBytesAndReadFromAnyImageFormat)
{
    const QImage picture = Picture(6, 4, QColor(10, 200, 30));
    MemoryPropertyBag bag;
    bag.setRawEntry(QStringLiteral("Picture"), Png(picture));
    Button button;
    button.ReadProperties(bag);
    EXPECT_EQ(button.Picture().size(), QSize(6, 4));
    // (5, 3) is the bottom-right pixel of the 6 x 4 picture.
    EXPECT_EQ(button.Picture().pixel(5, 3), qRgb(10, 200, 30));

    MemoryPropertyBag saved;
    ASSERT_TRUE(button.WriteProperties(saved));
    QImage decoded;
    // The saved entry holds whatever image bytes the writer chose. The test needs only that QImage
    // decodes them back to the same pixels.
    ASSERT_TRUE(decoded.loadFromData(saved.entries().value(QStringLiteral("Picture")).toByteArray()));
    EXPECT_EQ(decoded.convertToFormat(QImage::Format_RGB32), picture);
}
