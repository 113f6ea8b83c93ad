#pragma once
// The main program's message boxes. Every box of the main program is asked for by the
// main window's commands and start-up, or by the protection window while the main
// window is not loaded; the box stands over that window.
#include "platform/gui/MessageBoxes.h"

#include <cstdint>
#include <string>

class Program;

class ShellMessageBoxes {
public:
    ShellMessageBoxes(Program& program, platform::MessageBoxes& boxes);

    std::int32_t show(const std::string& text, const std::string& title, std::int32_t style);

private:
    QWidget* askingWindow() const;

    Program& m_program;
    platform::MessageBoxes& m_boxes;
};
