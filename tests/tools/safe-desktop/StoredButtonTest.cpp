// Every button of the three windows takes its looks from the settings stored with it:
// the live buttons read back against the table of looks. Border colours are checked in
// the stored settings, since the painter puts each style's own borders over them.
#include "controls/common/FormSettings.h"
#include "tests/tools/safe-desktop/Desktop.h"
#include "tools/safe-desktop/Form2.h"
#include "tools/safe-desktop/SheltrixResource.h"
#include "tools/safe-desktop/frmInternet.h"

#include <gtest/gtest.h>
#include <optional>

namespace {

// Used as the back and hover colour of Form2's only button in the table, so that row reads it back
// as stored rather than as a literal.
constexpr OvColor Default = 0x8000000F;
// Used for all three border colours of Form2's button, which the test compares only against the
// stored settings.
constexpr OvColor Shadow = 0x80000010;

// One row of expected looks per button: the form's object name and the button's object name find
// the live widget, and each later field is matched against one getter of that button.
struct Look {
    const char* form;
    const char* name;
    const char* caption;
    int style, theme, styleColors, captionAlignment, pictureAlignment;
    OvColor back, pressed, hover;
    // nullopt: borders equal the three back colours.
    std::optional<OvColor> borders;
    OvColor fore, effect;
    const char* font;
    bool picture;
};

// Defaults where the table names nothing: style colours 1, both alignments 2, fore 0,
// effect 16777215, font of the window, no picture.
const Look Looks[] = {
    { "Form1", "Button1", "", 8, 7, 1, 1, 2, 0x578B2E, 0x80CD43, 0x9FFF54, std::nullopt, 0, 16777215, nullptr, false },
    { "Form1", "Button2", "Start", 8, 3, 7, 1, 3, 0xB5A09D, 0xECE7E6, 0xF7F5F4, std::nullopt, 0, 0x88A034,
        "Times New Roman", true },
    { "Form1", "Button3", "Open Music Player", 8, 5, 1, 2, 2, 0x02C5F5, 0xAFEFFE, 0xE2F9FF, std::nullopt, 0, 16777215,
        "Tahoma", false },
    { "Form1", "Button4", "Open Safe Browser", 8, 5, 1, 2, 2, 0x02C5F5, 0xAFEFFE, 0xE2F9FF, std::nullopt, 0, 16777215,
        "Tahoma", false },
    { "Form1", "Button5", "Exit", 8, 8, 1, 2, 2, 0x8B4027, 0xCD5F3A, 0xFF7648, std::nullopt, 0, 16777215, "Tahoma",
        false },
    { "Form2", "Button1", "Open", 4, 3, 1, 2, 2, Default, 0x999999, Default, Shadow, 0, 16777215, nullptr, false },
    { "frmInternet", "Button1", "Back", 8, 1, 1, 2, 2, 0, 0, 0, 0, 0x88A034, 0x81A738, "Times New Roman", false },
    { "frmInternet", "Button2", "Forward", 8, 1, 1, 2, 2, 0, 0, 0, 0, 0x88A034, 0x81A738, "Times New Roman", false },
    { "frmInternet", "Button3", "Go", 8, 1, 1, 2, 2, 0, 0, 0, 0, 0x88A034, 0x81A738, "Times New Roman", false },
    { "frmInternet", "Button4", "Stop", 8, 1, 1, 2, 2, 0, 0, 0, 0, 0x88A034, 0x81A738, "Times New Roman", false },
};

// Opens the stored settings of one button and reads a single property by key, with 0 when the key
// is absent. The value goes through toInt before the cast, so a missing border key reads as colour
// 0.
OvColor Stored(const Look& look, const char* key)
{
    const FormSettings settings(SheltrixResource(QString::fromLatin1(look.form)), QString::fromLatin1(look.name));
    return static_cast<OvColor>(settings.readProperty(QString::fromLatin1(key), QVariant(0)).toInt());
}

} // namespace

// Builds all three windows once, then checks every row of Looks against the live button and its
// stored borders. Each row carries a trace of form and button name so a failure names the button.
TEST(StoredButton, EveryButtonReadsBackTheLooksOfTheTable)
{
    ovtest::Desktop desktop;
    Form2 player(desktop.chooser);
    frmInternet browser;
    const QWidget* windows[] = { &desktop.form, &player, &browser };

    for (const Look& look : Looks) {
        SCOPED_TRACE(std::string(look.form) + "." + look.name);
        // The window is the one whose object name matches the row's form; if several matched, the
        // last would win.
        const QWidget* window = nullptr;
        for (const QWidget* candidate : windows)
            if (candidate->objectName() == QLatin1String(look.form))
                window = candidate;
        // ASSERT ends the whole test, not just this row, so a missing window or button stops every
        // later row from being checked.
        ASSERT_NE(window, nullptr);
        const auto* button = window->findChild<Button*>(QString::fromLatin1(look.name));
        ASSERT_NE(button, nullptr);

        EXPECT_EQ(button->Caption(), QString::fromLatin1(look.caption));
        EXPECT_EQ(static_cast<int>(button->ButtonStyle()), look.style);
        EXPECT_EQ(static_cast<int>(button->ButtonTheme()), look.theme);
        EXPECT_EQ(static_cast<int>(button->ButtonStyleColors()), look.styleColors);
        EXPECT_EQ(static_cast<int>(button->CaptionAlignment()), look.captionAlignment);
        EXPECT_EQ(static_cast<int>(button->PictureAlignment()), look.pictureAlignment);
        EXPECT_EQ(button->BackColor(), look.back);
        EXPECT_EQ(button->BackColorPressed(), look.pressed);
        EXPECT_EQ(button->BackColorHover(), look.hover);
        EXPECT_EQ(button->ForeColor(), look.fore);
        EXPECT_EQ(button->EffectColor(), look.effect);
        // A null font in the table means the button keeps its window's font family, so only the
        // family is compared.
        EXPECT_EQ(
            button->Font().family(), look.font != nullptr ? QString::fromLatin1(look.font) : window->font().family());
        EXPECT_EQ(!button->Picture().isNull(), look.picture);
        // The picture's size is checked only where the table says a picture is stored.
        if (look.picture) {
            EXPECT_EQ(button->Picture().size(), QSize(32, 32));
        }

        // With no borders in the row, each border equals the matching back colour. For
        // Form1.Button1 the stored BorderColor must be 0x578B2E. For Form2.Button1 all three must
        // be Shadow.
        EXPECT_EQ(Stored(look, "BorderColor"), look.borders.value_or(look.back));
        EXPECT_EQ(Stored(look, "BorderColorPressed"), look.borders.value_or(look.pressed));
        EXPECT_EQ(Stored(look, "BorderColorHover"), look.borders.value_or(look.hover));
    }
}

// WriteProperties must refuse the settings and return false. The stored Caption read afterwards
// must still be "Start".
TEST(StoredButton, TheStoredSettingsAreNeverWrittenBack)
{
    ovtest::Desktop desktop;
    FormSettings settings(SheltrixResource(QStringLiteral("Form1")), QStringLiteral("Button2"));
    EXPECT_FALSE(desktop.form.Button2()->WriteProperties(settings));
    EXPECT_EQ(settings.readProperty(QStringLiteral("Caption"), QVariant()).toString(), QStringLiteral("Start"));
}
