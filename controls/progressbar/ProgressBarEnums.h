#pragma once
// The progress bar's enumerations. Properties of these types store any 32-bit
// number; values outside the members draw as the painter says.
#include "controls/common/OleColor.h"

#include <cstdint>

enum class U_Themes : std::int32_t {
    IceOrange = 1,
    IceYellow = 2,
    IceGreen = 3,
    IceCyan = 4,
    IceBangel = 5,
    IcePurple = 6,
    IceRed = 7,
    IceBlue = 8,
    Vista = 9,
    Custome = 10,
};

enum class U_TextStyles : std::int32_t { PBValue = 1, PBPercentage = 2, CustomText = 3, PBNoneText = 4 };

enum class U_TextEffects : std::int32_t { Normal = 1, Embossed = 2, Engraved = 3, Outline = 4, Shadow = 5 };

enum class U_OrientationsS : std::int32_t { Horizontal = 1, Vertical = 2 };

// The member names carry blanks ("Left Top", ...), which C++ names cannot.
enum class U_TextAlignments : std::int32_t {
    LeftTop = 1,
    LeftMiddle = 2,
    LeftBottom = 3,
    CenterTop = 4,
    CenterMiddle = 5,
    CenterBottom = 6,
    RightTop = 7,
    RightMiddle = 8,
    RightBottom = 9,
};

// "Left to Right" and "Top to Bottom".
enum class GRADIENT_DIRECT : std::int32_t { LeftToRight = 0, TopToBottom = 1 };
