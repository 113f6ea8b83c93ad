#pragma once
// The classic font faces the windows are laid out for, each drawn in a free face of the
// desktop with close metrics, and the one forms font every program of the suite uses.
#include <QFont>

namespace platform {

enum class Face {
    Tahoma, // Liberation Sans
    MsSansSerif, // Liberation Sans
    Arial, // Liberation Sans
    TimesNewRoman, // Liberation Serif
    LucidaConsole, // DejaVu Sans Mono
};

// A font asked for by its classic face name keeps that name (a control's font name is
// a property that is saved and read back) and is drawn in its stand-in.
QFont ClassicFont(Face face, double points, bool bold = false, bool underline = false);

// Tahoma at 8.25 points: the face and size the forms are laid out for.
QFont FormsFont();

// The stand-ins for every classic face name, and the forms font for every window and
// message box of the program. Called once, after the application object is made.
void UseFormsFont();

} // namespace platform
