#pragma once
// Message boxes: a text, a title and a style made of the classic button and icon
// flags; the answer is the code of the button the user pressed.
#include <cstdint>
#include <memory>
#include <string>

namespace platform {

// Styles (buttons in the low nibble, icon in the next one).
constexpr std::int32_t vbOKOnly = 0;
constexpr std::int32_t vbOKCancel = 1;
constexpr std::int32_t vbAbortRetryIgnore = 2;
constexpr std::int32_t vbYesNoCancel = 3;
constexpr std::int32_t vbYesNo = 4;
constexpr std::int32_t vbRetryCancel = 5;
constexpr std::int32_t vbCritical = 16;
constexpr std::int32_t vbQuestion = 32;
constexpr std::int32_t vbExclamation = 48;
constexpr std::int32_t vbInformation = 64;

// Answers.
constexpr std::int32_t vbOK = 1;
constexpr std::int32_t vbCancel = 2;
constexpr std::int32_t vbAbort = 3;
constexpr std::int32_t vbRetry = 4;
constexpr std::int32_t vbIgnore = 5;
constexpr std::int32_t vbYes = 6;
constexpr std::int32_t vbNo = 7;

class MessageBoxes {
public:
    virtual ~MessageBoxes() = default;
    // Modal; returns when the user has answered. Texts are one character per byte
    // (Windows-1252).
    virtual std::int32_t show(const std::string& text, const std::string& title, std::int32_t style) = 0;
};

// The desktop's own modal boxes.
std::unique_ptr<MessageBoxes> MakeDesktopMessageBoxes();

} // namespace platform
