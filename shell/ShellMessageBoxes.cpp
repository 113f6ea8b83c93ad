// Asking for a box never loads a window: an unloaded window asks nothing.
#include "shell/ShellMessageBoxes.h"

#include "shell/Program.h"
#include "shell/frMain.h"
#include "shell/frRTP.h"

ShellMessageBoxes::ShellMessageBoxes(Program& program, platform::MessageBoxes& boxes)
    : m_program(program)
    , m_boxes(boxes)
{
}

std::int32_t ShellMessageBoxes::show(
    const std::string& text, const std::string& title, std::int32_t style, QWidget* asker)
{
    // A given asker wins. Otherwise the window askingWindow picks is passed on, or nullptr when
    // neither window is loaded.
    return m_boxes.show(asker ? asker : askingWindow(), text, title, style);
}

QWidget* ShellMessageBoxes::askingWindow() const
{
    // Each loaded-test comes before its accessor, since mainWindow() and protectionWindow() would
    // load an unloaded window.
    if (m_program.mainWindowLoaded())
        return &m_program.mainWindow();
    if (m_program.protectionWindowLoaded())
        return &m_program.protectionWindow();
    return nullptr;
}
