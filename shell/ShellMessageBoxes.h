#pragma once
// The main program's message boxes. A box stands over the window that asks for it: the
// window whose command raised it, else the main window, or the protection window while
// the main window is not loaded.
#include "platform/gui/MessageBoxes.h"

#include <cstdint>
#include <string>

class Program;

class ShellMessageBoxes {
public:
    ShellMessageBoxes(Program& program, platform::MessageBoxes& boxes);

    // asker: the window whose command asks, when that is not the main window.
    std::int32_t show(const std::string& text, const std::string& title, std::int32_t style, QWidget* asker = nullptr);

private:
    QWidget* askingWindow() const;

    Program& m_program;
    platform::MessageBoxes& m_boxes;
};
