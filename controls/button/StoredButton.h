#pragma once
// Places a button of a window with the looks stored for it in the window's settings.
#include "controls/button/Button.h"

// form: the window's settings file's path without ".ini" (FormSettings.h); name: the
// button's name, which is also the group of its settings; place in twips.
Button* StoredButton(
    QWidget* parent, const QString& form, const QString& name, int left, int top, int width, int height);
