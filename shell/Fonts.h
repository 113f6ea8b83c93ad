#pragma once
// The window fonts: the classic faces stood in for by the free faces of the desktop.
#include <QFont>

enum class Face {
    Arial, // Liberation Sans
    TimesNewRoman, // Liberation Serif
    LucidaConsole, // DejaVu Sans Mono
};

QFont shellFont(Face face, double points, bool bold = false, bool underline = false);
