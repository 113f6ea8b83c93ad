// Button painting, read back from the painted picture: size rules, face fills and
// their direction, the style block's fills and border write-back, the rectangle's
// outline and focus dots, the drop-down glyph, the caption's effects and colour ramp,
// and the picture's placement and grey pass.
#include "controls/button/Button.h"
#include "controls/common/Rounding.h"
#include "tests/controls/button/ButtonTestSupport.h"

#include <QApplication>
#include <QFontMetrics>
#include <QMouseEvent>
#include <gtest/gtest.h>
#include <set>

using namespace buttontest;

namespace {

constexpr OvColor Red = Rgb(255, 0, 0);
constexpr OvColor Blue = Rgb(0, 0, 255);
constexpr OvColor Green = Rgb(0, 255, 0);
constexpr OvColor White = Rgb(255, 255, 255);
constexpr OvColor Black = 0;
constexpr OvColor FocusGrey = 13750737;
constexpr OvColor Sys16 = 0x80000010, Sys20 = 0x80000014, Sys21 = 0x80000015, Face = 0x8000000F;

int Channel(OvColor c, int shift) { return static_cast<int>((c >> shift) & 0xff); }

// Whether two colours differ by at most `slack` in every channel.
bool Near(OvColor a, OvColor b, int slack = 4)
{
    for (int shift : { 0, 8, 16 }) {
        if (std::abs(Channel(a, shift) - Channel(b, shift)) > slack)
            return false;
    }
    return true;
}

OvColor Mid(OvColor a, OvColor b)
{
    return Rgb((Channel(a, 0) + Channel(b, 0)) / 2, (Channel(a, 8) + Channel(b, 8)) / 2,
        (Channel(a, 16) + Channel(b, 16)) / 2);
}

void Hover(Button& button, QPoint at = { 5, 5 })
{
    QMouseEvent move(
        QEvent::MouseMove, QPointF(at), button.mapToGlobal(QPointF(at)), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&button, &move);
}

void Press(Button& button, QPoint at = { 5, 5 })
{
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(at), button.mapToGlobal(QPointF(at)), Qt::LeftButton,
        Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&button, &press);
}

void Focus(Button& button)
{
    QFocusEvent in(QEvent::FocusIn);
    QApplication::sendEvent(&button, &in);
}

using Pixels = std::set<std::pair<int, int>>;

Pixels PixelsOf(const QImage& image, OvColor colour)
{
    Pixels found;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (PixelAt(image, x, y) == colour)
                found.insert({ x, y });
        }
    }
    return found;
}

Pixels Shifted(const Pixels& pixels, int dx, int dy)
{
    Pixels moved;
    for (const auto& [x, y] : pixels)
        moved.insert({ x + dx, y + dy });
    return moved;
}

QRect Bounds(const Pixels& pixels)
{
    QRect box;
    for (const auto& [x, y] : pixels)
        box |= QRect(x, y, 1, 1);
    return box;
}

} // namespace

TEST(ButtonPainting, MinimumSizeAndSquaring)
{
    struct Case {
        std::int32_t shape;
        QSize before, after;
    };
    const Case cases[] = {
        { 0, { 20, 13 }, { 25, 25 } }, // 300 x 200 twips grow to 375 x 375
        { 1, { 40, 20 }, { 40, 25 } },
        { 0, { 90, 60 }, { 90, 60 } },
        { 2, { 60, 30 }, { 60, 60 } },
        // The width decides the side also when the control is taller than wide.
        { 9, { 30, 60 }, { 30, 30 } },
        { 12, { 30, 60 }, { 30, 30 } },
    };
    for (const auto& c : cases) {
        Button button;
        button.setButtonShape(EnumButtonShape { c.shape });
        ShowAt(button, c.before.width(), c.before.height());
        EXPECT_EQ(button.size(), c.after) << "shape " << c.shape;
        EXPECT_EQ(button.image().size(), c.after) << "shape " << c.shape;
    }
}

TEST(ButtonPainting, AControlThatCannotGrowPaintsNothing)
{
    QWidget host;
    Button button(&host);
    host.show();
    button.setMaximumSize(0, 0);
    EXPECT_TRUE(button.image().isNull());
    button.setCaption(QStringLiteral("still fine"));
    EXPECT_TRUE(button.image().isNull());
}

TEST(ButtonPainting, FaceFillsRunFromTheFirstColourToTheSecondInTheirDirection)
{
    enum Expect { First, Second, Between };
    struct Probe {
        int x, y;
        Expect expect;
    };
    struct Case {
        EnumButtonStyleColors fill;
        std::vector<Probe> probes;
    };
    using F = EnumButtonStyleColors;
    // 100 x 40; the outline takes the outermost pixels.
    const Case cases[] = {
        { F::SingleColor, { { 50, 20, First }, { 2, 2, First } } },
        { F::Gradient_H, { { 1, 20, First }, { 98, 20, Second }, { 50, 20, Between } } },
        { F::Gradient_V, { { 50, 38, First }, { 50, 1, Second }, { 50, 20, Between } } },
        { F::TubeCenter_H, { { 50, 1, First }, { 50, 38, First }, { 50, 20, Second } } },
        { F::TubeTopBottom_H, { { 50, 1, Second }, { 50, 38, Second }, { 50, 20, First } } },
        { F::TubeCenter_V, { { 1, 20, First }, { 98, 20, First }, { 50, 20, Second } } },
        { F::TubeTopBottom_V, { { 1, 20, Second }, { 98, 20, Second }, { 50, 20, First } } },
    };
    for (const auto& c : cases) {
        // At rest the pair is (BackColor, BackColorPressed); hovering (BackColor, BackColorHover).
        for (bool hovering : { false, true }) {
            Button button;
            MakePlain(button, 100, 40);
            button.setBackColor(Red);
            button.setBackColorPressed(Blue);
            button.setBackColorHover(Green);
            button.setButtonStyleColors(c.fill);
            if (hovering)
                Hover(button);
            const OvColor second = hovering ? Green : Blue;
            const OvColor single = hovering ? Green : Red;
            for (const auto& p : c.probes) {
                const OvColor expected = c.fill == F::SingleColor ? single
                    : p.expect == First                           ? Red
                    : p.expect == Second                          ? second
                                                                  : Mid(Red, second);
                // The probes next to the outline lie a row or two into ramps as short as 20 rows.
                EXPECT_TRUE(Near(PixelAt(button, p.x, p.y), expected, p.expect == Between ? 12 : 28))
                    << "fill " << static_cast<int>(c.fill) << " hovering " << hovering << " at " << p.x << "," << p.y
                    << ": " << std::hex << PixelAt(button, p.x, p.y) << " not near " << expected;
            }
        }
    }
}

TEST(ButtonPainting, TransparentFaceIsSeeThroughAndAnUnknownFillKeepsTheLastBackColour)
{
    Button button;
    MakePlain(button, 60, 30);
    button.setBackColor(Red);
    button.setButtonStyleColors(EnumButtonStyleColors::Transparent);
    // The face keeps the back colour of the last single-colour fill, and shows through there.
    EXPECT_EQ(PixelAt(button, 30, 15), Red);
    EXPECT_EQ(qAlpha(button.faceImage().pixel(30, 15)), 0);
    EXPECT_EQ(qAlpha(button.faceImage().pixel(0, 0)), 255); // the outline stays
    button.setBackColor(Blue);
    button.setButtonStyleColors(EnumButtonStyleColors { 8 });
    EXPECT_EQ(PixelAt(button, 30, 15), Red);
    EXPECT_EQ(qAlpha(button.faceImage().pixel(30, 15)), 0);
}

TEST(ButtonPainting, StyleBlockWritesBackTheBorderColours)
{
    constexpr OvColor Host = 0x010203, Back = Rgb(1, 2, 3), Pressed = Rgb(4, 5, 6), Hovered = Rgb(7, 8, 9);
    struct Case {
        std::int32_t style;
        bool transparent;
        bool enabled;
        OvColor border, hover, pressed;
    };
    const Case cases[] = {
        { 1, false, true, Sys21, Sys21, Sys20 },
        { 2, false, false, Sys21, Sys21, Sys20 },
        { 3, false, true, Back, Sys21, Sys20 },
        { 4, false, true, Sys16, Sys16, Sys16 },
        { 5, false, false, Face, 0, 0 },
        { 6, false, true, 0, 0, 0 },
        { 6, false, false, 9284523, 0, 0 },
        { 6, true, false, 0, 0, 0 }, // a see-through face has no fill, so no disabled border
        { 7, false, true, 9408398, 11632444, 6045981 },
        { 7, false, false, 11907757, 11632444, 6045981 },
        { 7, true, false, 9408398, 11632444, 6045981 },
        { 8, false, true, Back, Hovered, Pressed },
        { 8, false, false, 10794679, Hovered, Pressed },
        { 0, false, true, Host, Host, Host },
        { 9, false, false, Host, Host, Host },
    };
    for (const auto& c : cases) {
        Button button;
        button.setButtonStyle(EnumButtonStyle { c.style });
        button.setButtonStyleColors(
            c.transparent ? EnumButtonStyleColors::Transparent : EnumButtonStyleColors::SingleColor);
        button.setBackColor(Back);
        button.setBackColorPressed(Pressed);
        button.setBackColorHover(Hovered);
        button.setEnabled(c.enabled);
        // Assigned by the host; the repaint the assignment triggers overwrites them for styles 1 to 8.
        button.setBorderColor(Host);
        button.setBorderColorHover(Host);
        button.setBorderColorPressed(Host);
        EXPECT_EQ(button.BorderColor(), c.border) << "style " << c.style << " enabled " << c.enabled;
        EXPECT_EQ(button.BorderColorHover(), c.hover) << "style " << c.style;
        EXPECT_EQ(button.BorderColorPressed(), c.pressed) << "style " << c.style;
    }
    // Pressed is tested before the disabled state: a disabled checked Vista button keeps its border.
    Button checked;
    checked.setButtonStyle(EnumButtonStyle::Vista);
    checked.setButtonType(EnumButtonType::CheckBox);
    checked.setValue(true);
    checked.setEnabled(false);
    EXPECT_EQ(checked.BorderColor(), 9408398u);
}

TEST(ButtonPainting, StateColoursOfFaceAndBorder)
{
    // Custom keeps the host's borders; a single-colour face shows the state's back colour.
    Button button;
    MakePlain(button, 60, 30);
    button.setBackColor(Red);
    button.setBackColorPressed(Blue);
    button.setBackColorHover(Green);
    button.setBorderColor(Rgb(1, 1, 1));
    button.setBorderColorHover(Rgb(2, 2, 2));
    button.setBorderColorPressed(Rgb(3, 3, 3));
    EXPECT_EQ(PixelAt(button, 30, 15), Red);
    EXPECT_EQ(PixelAt(button, 0, 10), Rgb(1, 1, 1));
    Hover(button);
    EXPECT_EQ(PixelAt(button, 30, 15), Green);
    EXPECT_EQ(PixelAt(button, 0, 10), Rgb(2, 2, 2));
    Press(button);
    EXPECT_EQ(PixelAt(button, 30, 15), Blue);
    EXPECT_EQ(PixelAt(button, 59, 29), Rgb(3, 3, 3));
}

TEST(ButtonPainting, StyleFillsTakeTheStateColourAtTheirStartRowOrColumn)
{
    constexpr OvColor Back = Rgb(10, 20, 30), Pressed = Rgb(40, 50, 60), Hovered = Rgb(70, 80, 90);
    enum class State { Rest, Hover, Pressed, Disabled };
    struct Case {
        EnumButtonStyle style;
        std::int32_t shape;
        State state;
        QPoint at;
        OvColor expected;
    };
    using S = EnumButtonStyle;
    // 100 x 40 (square 100 for the triangle): the second gloss fill starts at the middle
    // row (or column) with the state colour itself.
    const Case cases[] = {
        { S::Vista, 0, State::Rest, { 50, 20 }, Back },
        { S::Vista, 0, State::Hover, { 50, 20 }, Hovered },
        { S::Vista, 0, State::Pressed, { 50, 20 }, Pressed },
        { S::Vista, 0, State::Disabled, { 50, 20 }, 15790320 },
        { S::Glass, 0, State::Rest, { 50, 20 }, Back },
        { S::Glass, 0, State::Disabled, { 50, 20 }, 10794679 },
        // Top_Triangle turns the gloss: the middle column starts the second fill.
        { S::Vista, 4, State::Rest, { 50, 70 }, Back },
        { S::Glass, 4, State::Hover, { 50, 10 }, Hovered },
        // The XP fill puts vertex 0 along the bottom: for XPOffice at rest BackColor on both.
        { S::XPOffice, 0, State::Rest, { 50, 20 }, Back },
        { S::XPOffice, 0, State::Hover, { 50, 38 }, 11311249 },
        { S::WinXp, 0, State::Disabled, { 50, 20 }, 14411751 },
    };
    for (const auto& c : cases) {
        Button button;
        MakePlain(button, 100, c.shape == 0 ? 40 : 100);
        button.setButtonShape(EnumButtonShape { c.shape });
        button.setButtonStyle(c.style);
        button.setBackColor(Back);
        button.setBackColorPressed(Pressed);
        button.setBackColorHover(Hovered);
        button.setFocusRect(false);
        // The pointer inside the shape, which may cut the corners away.
        const QPoint centre(button.width() / 2, button.height() / 2);
        if (c.state == State::Hover)
            Hover(button, centre);
        if (c.state == State::Pressed)
            Press(button, centre);
        if (c.state == State::Disabled)
            button.setEnabled(false);
        EXPECT_TRUE(Near(PixelAt(button, c.at.x(), c.at.y()), c.expected, c.at.y() == 38 ? 8 : 0))
            << "style " << static_cast<int>(c.style) << " shape " << c.shape << " state " << static_cast<int>(c.state)
            << ": " << std::hex << PixelAt(button, c.at.x(), c.at.y());
    }
    // WinXp ignores hovering: its face when hovering is its face at rest.
    std::vector<OvColor> faces;
    for (bool hovering : { false, true }) {
        Button button;
        MakePlain(button, 100, 40);
        button.setButtonStyle(S::WinXp);
        button.setBackColor(Back);
        button.setBackColorPressed(Pressed);
        button.setBackColorHover(Hovered);
        if (hovering)
            Hover(button);
        faces.push_back(PixelAt(button, 50, 20));
    }
    EXPECT_EQ(faces[0], faces[1]);
}

TEST(ButtonPainting, RectangleOutlineFocusFigureAndDotParity)
{
    Button button;
    // 75 x 25, the least height a button takes.
    MakePlain(button, 75, 23);
    ASSERT_EQ(button.size(), QSize(75, 25));
    button.setBackColor(Red);
    button.setBorderColor(Blue);
    Focus(button);
    for (auto [x, y] : { std::pair { 0, 0 }, { 0, 24 }, { 74, 24 }, { 74, 0 }, { 37, 0 }, { 0, 11 } })
        EXPECT_EQ(PixelAt(button, x, y), Blue) << x << "," << y;
    EXPECT_EQ(PixelAt(button, 1, 1), Red);
    // The focus figure runs (4,4)-(70,20); the dots turn its pixels black where both
    // coordinates are even, the figure lying on even rows and columns only.
    struct Dot {
        int x, y;
        OvColor colour;
    };
    for (const auto& d : { Dot { 4, 4, Black }, Dot { 4, 5, FocusGrey }, Dot { 4, 6, Black }, Dot { 5, 4, FocusGrey },
             Dot { 6, 20, Black }, Dot { 69, 20, FocusGrey }, Dot { 70, 19, FocusGrey }, Dot { 70, 20, Black },
             Dot { 3, 4, Red }, Dot { 71, 10, Red } })
        EXPECT_EQ(PixelAt(button, d.x, d.y), d.colour) << d.x << "," << d.y;
    // No focus figure without FocusRect, and none for the WinXp style.
    button.setFocusRect(false);
    EXPECT_EQ(PixelAt(button, 5, 4), Red);
}

TEST(ButtonPainting, VisualStrokesOfTheRectangle)
{
    Button button;
    ShowAt(button, 75, 23);
    button.setCaption(QString());
    button.setFocusRect(false);
    const OvColor grey = Rgb(128, 128, 128), dark = Rgb(64, 64, 64);
    // Not pressed: shadow inside the lower and right edge, highlight on the upper and left.
    EXPECT_EQ(PixelAt(button, 73, 5), grey);
    EXPECT_EQ(PixelAt(button, 5, 23), grey);
    EXPECT_EQ(PixelAt(button, 0, 5), White);
    EXPECT_EQ(PixelAt(button, 5, 0), White);
    EXPECT_EQ(PixelAt(button, 74, 5), dark);
    EXPECT_EQ(PixelAt(button, 5, 24), dark);
    Press(button);
    EXPECT_EQ(PixelAt(button, 0, 5), dark);
    EXPECT_EQ(PixelAt(button, 1, 5), grey);
    EXPECT_EQ(PixelAt(button, 74, 5), White); // the pressed border colour
}

TEST(ButtonPainting, DropDownGlyphAnchors)
{
    struct Case {
        std::int32_t dropDown;
        int width, height;
        QPoint anchor;
    };
    const Case cases[] = {
        { 2, 100, 25, { 79, 4 } }, // 12.5 - 8 = 4.5 rounds to 4
        { 1, 100, 27, { 2, 6 } },
        { 5, 100, 40, { 0, 0 } },
    };
    for (const auto& c : cases) {
        Button button;
        MakePlain(button, c.width, c.height);
        button.setBackColor(White);
        button.setDropDown(EnumDropDown { c.dropDown });
        const auto glyph = PixelsOf(button.image(), Black);
        // Upper chevron from (6,5) down to (9,8), then up towards (13,4), end pixels left out;
        // its second line one pixel in; the lower chevron four rows further down.
        const Pixels upper = { { 6, 5 }, { 7, 6 }, { 8, 7 }, { 9, 8 }, { 10, 7 }, { 11, 6 }, { 12, 5 }, { 7, 5 },
            { 8, 6 }, { 9, 7 }, { 10, 6 }, { 11, 5 } };
        Pixels expected;
        for (const auto& [x, y] : upper) {
            expected.insert({ c.anchor.x() + x, c.anchor.y() + y });
            expected.insert({ c.anchor.x() + x, c.anchor.y() + y + 4 });
        }
        EXPECT_EQ(glyph, expected) << "drop-down " << c.dropDown;
    }
}

TEST(ButtonPainting, CaptionEffectsDrawTheirCopiesAtTheirOffsets)
{
    constexpr OvColor Fore = Rgb(0, 0, 128), Effect = Rgb(0, 160, 0);
    auto paint = [&](EnumCaptionEffect effect, bool pressed) {
        Button button;
        MakePlain(button, 120, 40);
        button.setBackColor(White);
        button.setCaption(QStringLiteral("Wx"));
        button.setForeColor(Fore);
        button.setForeColorPressed(Fore);
        button.setEffectColor(Effect);
        button.setCaptionEffect(effect);
        if (pressed) {
            button.setButtonType(EnumButtonType::CheckBox);
            button.setValue(true);
        }
        return button.image();
    };
    // The caption's own pixels, at rest, without an effect.
    const Pixels glyphs = PixelsOf(paint(EnumCaptionEffect::Default, false), Fore);
    ASSERT_FALSE(glyphs.empty());
    using E = EnumCaptionEffect;
    struct Case {
        E effect;
        bool pressed;
        std::vector<std::pair<int, int>> effectOffsets;
        int foreOffset;
    };
    std::vector<std::pair<int, int>> ring, ringPressed;
    for (int dx = -1; dx <= 1; ++dx) {
        for (int dy = -1; dy <= 1; ++dy) {
            ring.push_back({ dx, dy });
            ringPressed.push_back({ dx + 1, dy + 1 });
        }
    }
    const Case cases[] = {
        { E::Default, true, {}, 1 },
        { E::Raised, false, { { -1, -1 } }, 0 },
        { E::Raised, true, { { 0, 0 } }, 1 },
        { E::Sunken, false, { { 1, 1 } }, 0 },
        { E::Sunken, true, { { 2, 2 } }, 1 },
        { E::Outline, false, ring, 0 },
        { E::Outline, true, ringPressed, 1 },
    };
    for (const auto& c : cases) {
        const QImage image = paint(c.effect, c.pressed);
        const Pixels fore = Shifted(glyphs, c.foreOffset, c.foreOffset);
        Pixels effect;
        for (const auto& [dx, dy] : c.effectOffsets) {
            for (const auto& p : Shifted(glyphs, dx, dy)) {
                if (!fore.contains(p))
                    effect.insert(p);
            }
        }
        EXPECT_EQ(PixelsOf(image, Fore), fore) << "effect " << static_cast<int>(c.effect) << " pressed " << c.pressed;
        EXPECT_EQ(PixelsOf(image, Effect), effect)
            << "effect " << static_cast<int>(c.effect) << " pressed " << c.pressed;
    }
    // An effect outside the enumeration draws no caption at all.
    EXPECT_TRUE(PixelsOf(paint(E { 4 }, false), Fore).empty());
}

TEST(ButtonPainting, ColourRampRecoloursEveryCaptionPixelByItsColumnOrRow)
{
    struct Case {
        EnumCaptionStyle style;
        int width, height;
    };
    for (const auto& c :
        { Case { EnumCaptionStyle::HorizontalFill, 100, 30 }, Case { EnumCaptionStyle::VerticalFill, 100, 60 } }) {
        auto paint = [&](EnumCaptionStyle style) {
            Button button;
            MakePlain(button, c.width, c.height);
            button.setBackColor(White);
            button.setCaption(QStringLiteral("MMMMMMMMMMMMMMMMMMMMMMMMMMMMMM"));
            button.setCaptionAlignment(EnumCaptionAlignment::LeftCaption);
            button.setForeColor(Black);
            button.setForeColorPressed(255);
            button.setCaptionStyle(style);
            return button.image();
        };
        const QImage plain = paint(EnumCaptionStyle::Normal);
        const QImage ramp = paint(c.style);
        const Pixels caption = PixelsOf(plain, Black);
        ASSERT_GT(caption.size(), 20u);
        for (int y = 0; y < c.height; ++y) {
            for (int x = 0; x < c.width; ++x) {
                OvColor expected = PixelAt(plain, x, y);
                if (caption.contains({ x, y })) {
                    // At rest the state colour is ForeColorPressed: red at the far edge,
                    // ForeColor (black) at 0 across; the other way round down.
                    const double share = c.style == EnumCaptionStyle::HorizontalFill ? 255.0 * x / c.width
                                                                                     : 255.0 - 255.0 * y / c.height;
                    expected = Rgb(Rounding::RoundHalfEven(share), 0, 0);
                }
                ASSERT_EQ(PixelAt(ramp, x, y), expected) << x << "," << y;
            }
        }
        if (c.style == EnumCaptionStyle::HorizontalFill) {
            // 25.5 and 127.5 round to the even neighbours.
            EXPECT_EQ(Rgb(Rounding::RoundHalfEven(255.0 * 10 / 100), 0, 0), Rgb(26, 0, 0));
            EXPECT_EQ(Rgb(Rounding::RoundHalfEven(255.0 * 50 / 100), 0, 0), Rgb(128, 0, 0));
        }
    }
}

TEST(ButtonPainting, PicturePlacementAndItsStateOffsets)
{
    constexpr OvColor Mark = Rgb(10, 200, 30);
    QImage picture(16, 16, QImage::Format_RGB32);
    picture.fill(QColor(10, 200, 30));
    struct Case {
        std::int32_t alignment;
        QPoint place;
    };
    // 100 x 30: (100 - 16) / 100 + 4 = 4.84 rounds to 5; (30 - 16) / 2 = 7.
    const Case cases[] = {
        { 0, { 42, 4 } },
        { 1, { 5, 7 } },
        { 2, { 42, 7 } },
        { 3, { 79, 7 } },
        { 4, { 42, 9 } },
    };
    for (const auto& c : cases) {
        Button button;
        MakePlain(button, 100, 30);
        button.setPictureAlignment(EnumPictureAlignment { c.alignment });
        button.setPicture(picture);
        EXPECT_EQ(Bounds(PixelsOf(button.image(), Mark)), QRect(c.place, QSize(16, 16))) << c.alignment;
        // An alignment outside the enumeration leaves the picture where it was.
        button.setPictureAlignment(EnumPictureAlignment { 7 });
        EXPECT_EQ(Bounds(PixelsOf(button.image(), Mark)), QRect(c.place, QSize(16, 16))) << c.alignment;
        Press(button);
        EXPECT_EQ(Bounds(PixelsOf(button.image(), Mark)), QRect(c.place + QPoint(1, 1), QSize(16, 16)));
    }
    Button fresh;
    MakePlain(fresh, 100, 30);
    fresh.setPictureAlignment(EnumPictureAlignment { 7 });
    fresh.setPicture(picture);
    // At (0, 0): its first row and column lie under the outline.
    EXPECT_EQ(Bounds(PixelsOf(fresh.image(), Mark)), QRect(1, 1, 15, 15));
    // XPOffice draws a hovering picture twice, the second copy one up and left.
    Button office;
    ShowAt(office, 100, 30);
    office.setButtonStyle(EnumButtonStyle::XPOffice);
    office.setPicture(picture);
    Hover(office, { 90, 25 });
    EXPECT_EQ(Bounds(PixelsOf(office.image(), Mark)), QRect(41, 6, 17, 17));
}

TEST(ButtonPainting, GreyPassTakesTheRedByteAtRestAndTheBlueByteWhenDisabled)
{
    // One row of test colours, and a see-through pixel that shows the face.
    QImage picture(5, 1, QImage::Format_ARGB32);
    const QRgb colours[] = { qRgb(0, 0, 255), qRgb(255, 0, 0), qRgb(0, 200, 255), qRgb(90, 60, 30), 0 };
    for (int x = 0; x < 5; ++x)
        picture.setPixel(x, 0, colours[x]);
    auto paint = [&](bool enabled, bool gray, bool hovering) {
        Button button;
        MakePlain(button, 40, 25);
        button.setBackColor(Rgb(1, 2, 3));
        button.setBackColorHover(Rgb(1, 2, 3));
        button.setPictureAlignment(EnumPictureAlignment::LeftPicture);
        button.setPicture(picture);
        button.setPictureGray(gray);
        if (hovering)
            Hover(button);
        button.setEnabled(enabled);
        std::vector<OvColor> row;
        // (40 - 5) / 40 + 4 = 4.875 rounds to 5, (25 - 1) / 2 = 12; one pixel beyond too.
        for (int x = 5; x <= 10; ++x)
            row.push_back(PixelAt(button, x, 12));
        return row;
    };
    const OvColor face = Rgb(1, 2, 3);
    auto grey = [](int g) { return Rgb(g, g, g); };
    // Disabled: blue byte, so blue 255 with green in it is white.
    EXPECT_EQ(paint(false, false, false), (std::vector<OvColor> { White, Black, White, grey(30), face, face }));
    // PictureGray at rest: red byte.
    EXPECT_EQ(paint(true, true, false), (std::vector<OvColor> { Black, White, Black, grey(90), face, face }));
    // Hovering shows the colours.
    EXPECT_EQ(
        paint(true, true, true), (std::vector<OvColor> { Blue, Red, Rgb(0, 200, 255), Rgb(90, 60, 30), face, face }));
}

TEST(ButtonPainting, PicturesAndCaptionsLargerThanTheControlAreClipped)
{
    QImage picture(600, 500, QImage::Format_RGB32);
    picture.fill(Qt::red);
    Button button;
    MakePlain(button, 30, 25);
    button.setPicture(picture);
    button.setPictureGray(true);
    button.setCaption(QString(5000, QLatin1Char('W')));
    button.setCaptionStyle(EnumCaptionStyle::VerticalFill);
    button.setEnabled(false);
    for (std::int32_t alignment : { 0, 1, 3, 4 }) {
        button.setPictureAlignment(EnumPictureAlignment { alignment });
        button.setCaptionAlignment(EnumCaptionAlignment { alignment });
        EXPECT_EQ(button.image().size(), QSize(30, 25));
    }
    button.setEnabled(true);
    EXPECT_EQ(PixelAt(button, 15, 12), White); // the picture's red byte, greyed at rest
}

TEST(ButtonPainting, JavaFocusRectangleFramesTheCaption)
{
    Button button;
    ShowAt(button, 120, 40);
    button.setButtonStyle(EnumButtonStyle::Java);
    button.setCaption(QStringLiteral("Java"));
    Focus(button);
    const Pixels frame = PixelsOf(button.image(), 13408665);
    const QRect box = Bounds(frame);
    const QFontMetrics metrics(button.Font());
    EXPECT_EQ(box.width(), metrics.horizontalAdvance(QStringLiteral("Java")) + 5);
    EXPECT_EQ(box.height(), metrics.height() + 4);
    for (int x = box.left(); x <= box.right(); ++x) {
        EXPECT_TRUE(frame.contains({ x, box.top() }) && frame.contains({ x, box.bottom() })) << x;
    }
    button.setCaption(QString());
    EXPECT_TRUE(PixelsOf(button.image(), 13408665).empty());
}

TEST(ButtonPainting, ShapesWithoutAnOutlineTakeAwayAStaleRegion)
{
    for (std::int32_t shape : { 0, 12, -1 }) {
        Button button;
        button.setMask(QRegion(0, 0, 10, 10));
        button.setButtonShape(EnumButtonShape { shape });
        EXPECT_TRUE(button.mask().isEmpty()) << shape;
    }
}
