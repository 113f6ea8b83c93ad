#pragma once
// The stored properties of one button, its state flags and what the painter keeps
// from one run to the next.
#include "controls/button/ButtonEnums.h"
#include "controls/common/OleColor.h"

#include <QImage>
#include <QString>
#include <cstdint>

struct ButtonProperties {
    EnumButtonShape buttonShape {};
    EnumButtonStyle buttonStyle {};
    EnumButtonStyleColors buttonStyleColors {};
    EnumButtonTheme buttonTheme {};
    EnumButtonType buttonType {};
    EnumCaptionAlignment captionAlignment {};
    EnumCaptionEffect captionEffect {};
    EnumCaptionStyle captionStyle {};
    EnumDropDown dropDown {};
    EnumPictureAlignment pictureAlignment {};
    OvColor backColor = 0;
    OvColor backColorPressed = 0;
    OvColor backColorHover = 0;
    OvColor borderColor = 0;
    OvColor borderColorPressed = 0;
    OvColor borderColorHover = 0;
    OvColor foreColor = 0;
    OvColor foreColorPressed = 0;
    OvColor foreColorHover = 0;
    OvColor effectColor = 0;
    QString caption;
    bool focusRect = false;
    bool value = false;
    bool handPointer = false;
    // A null image is no picture.
    QImage picture;
    bool pictureGray = false;
};

// The look the flags select; none of them is stored.
struct ButtonState {
    bool pressed = false;
    bool focused = false;
    bool hovering = false;
};

// Left, top, width and height in pixels of where the picture or caption was placed last.
struct PlacementRect {
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
};

// What stays of the painter's runs: the placements and the drawing surface's own
// back colour and back style, which a run changes only for some face fills.
struct PainterMemory {
    PlacementRect pictureRect;
    PlacementRect captionRect;
    OvColor surfaceBackColor = 0x8000000F;
    bool surfaceTransparent = false;
    // The surface starts with the system button-text colour as its fore colour.
    OvColor surfaceForeColor = 0x80000012;
};
