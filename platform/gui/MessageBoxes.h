#pragma once
// Message boxes: a text, a title and a style made of the classic button and icon
// flags; the answer is the code of the button the user pressed.
#include "platform/MessageStyles.h"

#include <cstdint>
#include <memory>
#include <string>

class QWidget;

namespace platform {

class MessageBoxes {
public:
    virtual ~MessageBoxes() = default;
    // Modal; returns when the user has answered. The owner is the window that asks: the
    // box stands over it and closing the box never counts as closing a window of the
    // program. Texts are one character per byte (Windows-1252).
    virtual std::int32_t show(QWidget* owner, const std::string& text, const std::string& title, std::int32_t style)
        = 0;
};

// The desktop's own modal boxes.
std::unique_ptr<MessageBoxes> MakeDesktopMessageBoxes();

} // namespace platform
