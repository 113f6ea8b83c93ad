#pragma once
// What every program of the suite does first on the desktop: every window and box in
// the forms font, Enter pressing the focused button, its controls told to screen readers as
// far as the user sees them, the staged files that an ended run left behind removed, and the
// desktop's message boxes made for the program's windows.
#include "platform/gui/MessageBoxes.h"

#include <memory>

namespace platform {

class DesktopProgram {
public:
    // Made once, after the application object.
    DesktopProgram();

    MessageBoxes& messageBoxes() { return *m_messageBoxes; }

private:
    std::unique_ptr<MessageBoxes> m_messageBoxes;
};

} // namespace platform
