#pragma once
// The browsing desktop with scripted boxes and chooser, and clicks as the user makes them.
#include "controls/button/Button.h"
#include "tests/support/ScriptedFileChooser.h"
#include "tests/support/ScriptedMessageBoxes.h"
#include "tools/safe-desktop/Form1.h"

#include <QTest>

namespace ovtest {

struct Desktop {
    ScriptedMessageBoxes boxes;
    ScriptedFileChooser chooser;
    Form1 form { boxes, chooser };
};

inline void Click(QWidget* control) { QTest::mouseClick(control, Qt::LeftButton, {}, control->rect().center()); }

} // namespace ovtest
