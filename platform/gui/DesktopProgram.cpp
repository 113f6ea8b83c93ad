// The start every program shares.
#include "platform/gui/DesktopProgram.h"

#include "platform/StagedFile.h"
#include "platform/gui/ButtonKeys.h"
#include "platform/gui/ClassicFonts.h"
#include "platform/gui/SightedAccessible.h"

namespace platform {

DesktopProgram::DesktopProgram()
    : m_messageBoxes(MakeDesktopMessageBoxes())
{
    // The forms font is set before any window is built, so each window made later takes it; the
    // message boxes are made first, in the initialiser.
    UseFormsFont();
    PressFocusedButtonsWithEnter();
    SightedAccessible::InstallFactory();
    RemoveLeftoverStagedFiles();
}

} // namespace platform
