#pragma once
// The button's enumerations. Properties of these types store any 32-bit number; values
// outside the members paint as the painter says (mostly: that layer is left out).
#include <cstdint>

// The member names are the control's own, spelling included.
enum class EnumButtonShape : std::int32_t {
    Rectangle,
    RoundedRectangle,
    Round,
    Diamond,
    Top_Triangle,
    Left_Triangle,
    Right_Triangle,
    Down_Triangle,
    top_Arrow,
    Left_Arrow,
    Right_Arrow,
    Down_Arrow,
};

enum class EnumButtonStyle : std::int32_t { Custom, Visual, Flat, OverFlat, Java, XPOffice, WinXp, Vista, Glass };

enum class EnumButtonStyleColors : std::int32_t {
    Transparent,
    SingleColor,
    Gradient_H,
    Gradient_V,
    TubeCenter_H,
    TubeTopBottom_H,
    TubeCenter_V,
    TubeTopBottom_V,
};

enum class EnumButtonTheme : std::int32_t {
    NoTheme,
    XpBlue,
    XpOlive,
    XPSilver,
    Visual2005,
    Norton2005,
    RedColor,
    GreenColor,
    BlueColor,
};

enum class EnumButtonType : std::int32_t { Button, CheckBox };

enum class EnumCaptionAlignment : std::int32_t { TopCaption, LeftCaption, CenterCaption, RightCaption, BottomCaption };

enum class EnumCaptionEffect : std::int32_t { Default, Raised, Sunken, Outline };

enum class EnumCaptionStyle : std::int32_t { Normal, HorizontalFill, VerticalFill };

enum class EnumDropDown : std::int32_t { None, LeftDropDown, RightDropDown };

enum class EnumPictureAlignment : std::int32_t { TopPicture, LeftPicture, CenterPicture, RightPicture, BottomPicture };
