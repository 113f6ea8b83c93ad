#pragma once
// Enter presses the focused button, in every window of the program, as it does on
// the classic desktop. Qt presses a focused button with Enter only in dialogs, where
// Enter elsewhere goes to the default button; dialogs keep that as it is.
namespace platform {

// Once, when the application object exists.
void PressFocusedButtonsWithEnter();

} // namespace platform
