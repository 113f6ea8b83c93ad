#pragma once
// The browsing desktop with a scripted chooser, and clicks as the user makes them.
#include "controls/button/Button.h"
#include "tests/support/ScriptedFileChooser.h"
#include "tools/safe-desktop/Form1.h"

#include <QTest>

namespace ovtest {

struct Desktop {
    ScriptedFileChooser chooser;
    Form1 form { chooser };
};

inline void Click(QWidget* control) { QTest::mouseClick(control, Qt::LeftButton, {}, control->rect().center()); }

} // namespace ovtest
