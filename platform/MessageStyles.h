#pragma once
// The classic message-box styles and answers, shared by the engine's report and the
// windows' boxes.
#include <cstdint>

namespace platform {

// Styles (buttons in the low nibble, icon in the next one, the default button in the
// one after).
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
constexpr std::int32_t vbDefaultButton1 = 0;
constexpr std::int32_t vbDefaultButton2 = 256;
constexpr std::int32_t vbDefaultButton3 = 512;

// Answers.
constexpr std::int32_t vbOK = 1;
constexpr std::int32_t vbCancel = 2;
constexpr std::int32_t vbAbort = 3;
constexpr std::int32_t vbRetry = 4;
constexpr std::int32_t vbIgnore = 5;
constexpr std::int32_t vbYes = 6;
constexpr std::int32_t vbNo = 7;

} // namespace platform
